#pragma once

#include "Features/Focus/ArtWidgets/GardenContent.h"

#include <QList>

namespace wren {

/// Several garden contents in one box, painted in order (the plant, then its effect): the garden holds one
/// content, the result screen needs two. It owns its members, passes show and hide on to each, repaints when
/// any changes and speaks with the first one's label.
class ContentStack final : public GardenContent
{
    Q_OBJECT

public:
    explicit ContentStack(QObject* parent = nullptr);
    ~ContentStack() override;

    /// Takes ownership of `content` and puts it on top.
    void add(GardenContent* content);
    const QList<GardenContent*>& members() const { return m_members; }

    void paint(QPainter& painter, const QRectF& box) override;
    void setShown(bool shown) override;
    QString label() const override;

private:
    QList<GardenContent*> m_members;
    bool m_shown = false;
};

} // namespace wren
