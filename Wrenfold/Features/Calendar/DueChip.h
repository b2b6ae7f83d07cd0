#pragma once

#include "WrenCore/Item.h"
#include "WrenCore/ItemGroup.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

class QPainter;

namespace wren {

struct DueChipParams
{
    QString title;
    Item::Kind kind = Item::Kind::task;
    QColor outline;   // the course colour, or the colour of things without a course
    QColor textColor;
};

/// An item due that day: the kind's symbol (8 px) and the title on one line, 4 px in from the sides, inside a
/// 1 px outline of radius 3; no fill.
void paintDueChip(QPainter& painter, const QRectF& rect, const DueChipParams& params);

/// An open item due on a day, in the day's header cell, as wide as the cell, with a plain tooltip: the kind,
/// " due" and " · " with the course's name.
class DueChip final : public QWidget
{
    Q_OBJECT

public:
    DueChip(const Item& item, const std::optional<ItemGroup>& course, QWidget* parent = nullptr);

    /// "circle", "doc.text.fill" or "graduationcap.fill".
    static QString symbol(Item::Kind kind);
    /// "Task due", "Exam due · Psychology" …
    static QString helpText(Item::Kind kind, const std::optional<ItemGroup>& course);

    const Item& item() const { return m_item; }
    QString helpText() const { return m_help; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Item m_item;
    std::optional<ItemGroup> m_course;
    QString m_help;
};

} // namespace wren
