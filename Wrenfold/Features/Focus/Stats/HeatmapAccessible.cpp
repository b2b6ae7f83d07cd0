/*
 * Exposes the painted heatmap to Qt's accessibility as a list whose items are its days. A factory
 * answers for the canvas class; the list interface it builds creates day items by flat index, week
 * after week. Neither keeps a copy of the grid: count, text, rectangle and focus are read from the
 * canvas at each query, so they follow a new grid.
 */
#include "Features/Focus/Stats/HeatmapAccessible.h"

#include "Features/Focus/Stats/HeatmapCanvas.h"
#include "Features/Focus/Stats/HeatmapTooltip.h"
#include "Features/Shared/AccessibleFactoryOnce.h"
#include "Features/Shared/DrawnItemAccessible.h"

#include <QAccessibleWidget>

namespace wren {

namespace {

// Holds a flat position rather than a day. After `setGrid` the same item describes whatever day
// now has that position, and when the grid has become too short, `cell` is empty, so name and
// rectangle are empty too and `exists` is false.
class HeatmapDayAccessible final : public DrawnItemAccessible
{
public:
    HeatmapDayAccessible(HeatmapCanvas* canvas, int index)
        : DrawnItemAccessible(canvas, QAccessible::ListItem), m_canvas(canvas), m_index(index)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        const std::optional<HeatmapGrid::Cell> day = cell();
        if (!day || kind != QAccessible::Name)
            return {};
        return HeatmapTooltip::spokenText(*day, m_canvas->calendar());
    }
    QRect rect() const override
    {
        const std::optional<HeatmapIndex> index = m_canvas->indexOf(m_index);
        return index ? onScreen(m_canvas->geometry().squareRect(*index)) : QRect();
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.focusable = true;
        state.focused = m_canvas->hasFocus() && m_canvas->current() == m_canvas->indexOf(m_index);
        return state;
    }

private:
    bool exists() const override { return cell().has_value(); }
    std::optional<HeatmapGrid::Cell> cell() const
    {
        const std::optional<HeatmapIndex> index = m_canvas->indexOf(m_index);
        return index ? m_canvas->cell(*index) : std::nullopt;
    }

    HeatmapCanvas* m_canvas;
    int m_index;
};

class HeatmapCanvasAccessible final : public QAccessibleWidget
{
public:
    explicit HeatmapCanvasAccessible(HeatmapCanvas* canvas)
        : QAccessibleWidget(canvas, QAccessible::List),
          m_children([canvas](int index) { return new HeatmapDayAccessible(canvas, index); })
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return QStringLiteral("This year");
        return QAccessibleWidget::text(kind);
    }
    int childCount() const override { return static_cast<int>(canvas()->dayCount()); }
    // The current count goes along with each lookup, because the grid can change size between two
    // calls.
    QAccessibleInterface* child(int index) const override { return m_children.child(index, childCount()); }
    int indexOfChild(const QAccessibleInterface* child) const override { return m_children.indexOf(child); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override
    {
        const std::optional<HeatmapIndex> current = canvas()->current();
        if (!canvas()->hasFocus() || !current)
            return nullptr;
        // The same numbering as the child number `moveTo` puts in its focus event, so both lead a
        // reader to one item.
        return child(static_cast<int>(canvas()->flatIndex(*current)));
    }

private:
    HeatmapCanvas* canvas() const { return static_cast<HeatmapCanvas*>(widget()); }

    DrawnItemChildren m_children;
};

QAccessibleInterface* heatmapFactory(const QString& className, QObject* object)
{
    // Qt passes the class name with its namespace. A null result leaves the object to other
    // factories.
    if (className == QLatin1String("wren::HeatmapCanvas") && object != nullptr && object->isWidgetType())
        return new HeatmapCanvasAccessible(static_cast<HeatmapCanvas*>(object));
    return nullptr;
}

} // namespace

void installHeatmapAccessibility()
{
    installAccessibleFactoryOnce(heatmapFactory);
}

} // namespace wren
