#pragma once

#include "Features/Focus/Trophy/Medal.h"

#include <QWidget>

namespace wren {

/// One medal as a widget, for the badges list; screen readers hear its title and "record" or "badge".
class MedalView final : public QWidget
{
    Q_OBJECT

public:
    explicit MedalView(Medal medal, QWidget* parent = nullptr);

    const Medal& medal() const { return m_medal; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Medal m_medal;
};

} // namespace wren
