/*
 * Presents the painted week grid to screen readers as a list with one child per event block. The
 * factory wraps a grid in the list interface, which makes its children on demand through
 * DrawnItemChildren. Children keep only an index and look their block up in the grid's present
 * scene at each query, so they share the grid's state and hold none of the scene's.
 */
#include "Features/Calendar/WeekGridAccessible.h"

#include "Features/Calendar/WeekGrid.h"
#include "Features/Shared/AccessibleFactoryOnce.h"
#include "Features/Shared/BidiIsolate.h"
#include "Features/Shared/DrawnItemAccessible.h"

#include <QAccessibleWidget>

#include <utility>
#include <vector>

namespace wren {

namespace {

/// Column and block of each accessible child, day by day.
std::vector<std::pair<int, int>> weekGridBlockIndex(const WeekGridScene& scene)
{
    std::vector<std::pair<int, int>> result;
    // This order must match WeekGrid::currentIndex, whose result is sent as the child of focus
    // events. With 2, 0 and 3 blocks in three columns, index 3 is column 2, block 1.
    for (int column = 0; column < scene.columns.size(); ++column) {
        for (int block = 0; block < scene.columns.at(column).blocks.size(); ++block)
            result.emplace_back(column, block);
    }
    return result;
}

class WeekGridBlockAccessible final : public DrawnItemAccessible
{
public:
    WeekGridBlockAccessible(WeekGrid* grid, int index)
        : DrawnItemAccessible(grid, QAccessible::ListItem), m_grid(grid), m_index(index)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        const WeekGridBlock* shown = block();
        if (shown == nullptr)
            return {};
        if (kind == QAccessible::Name)
            return shown->spokenName;
        if (kind == QAccessible::Description)
            return BidiIsolate::withoutDirectionMarks(shown->toolTip);
        return {};
    }
    QRect rect() const override
    {
        const WeekGridBlock* shown = block();
        return shown == nullptr ? QRect() : onScreen(shown->frame);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        state.focusable = true;
        // The grid is the one widget with keyboard focus, so a block counts as focused only while
        // the grid has it and the block is current.
        state.focused = m_grid->hasFocus() && m_grid->currentIndex() == m_index;
        return state;
    }

private:
    bool exists() const override { return block() != nullptr; }
    // Null once a rebuilt scene has too few blocks for this index; otherwise the index means
    // whichever block now has that place. The pointer leads into the grid's scene, so use it at
    // once and don't keep it across a rebuild.
    const WeekGridBlock* block() const
    {
        const auto index = weekGridBlockIndex(m_grid->scene());
        if (m_index < 0 || m_index >= static_cast<int>(index.size()))
            return nullptr;
        return &m_grid->scene().columns.at(index[m_index].first).blocks.at(index[m_index].second);
    }

    WeekGrid* m_grid;
    int m_index;
};

class WeekGridAccessible final : public QAccessibleWidget
{
public:
    explicit WeekGridAccessible(WeekGrid* grid)
        : QAccessibleWidget(grid, QAccessible::List),
          m_children([grid](int index) { return new WeekGridBlockAccessible(grid, index); })
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        // A name set on the widget wins over this default.
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return QWidget::tr("Timed events");
        return QAccessibleWidget::text(kind);
    }
    int childCount() const override { return static_cast<int>(weekGridBlockIndex(grid()->scene()).size()); }
    QAccessibleInterface* focusChild() const override
    {
        // currentIndex is -1 while no block is current, and then no child has the focus.
        return grid()->hasFocus() && grid()->currentIndex() >= 0 ? child(grid()->currentIndex()) : nullptr;
    }
    QAccessibleInterface* child(int index) const override { return m_children.child(index, childCount()); }
    int indexOfChild(const QAccessibleInterface* child) const override { return m_children.indexOf(child); }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The point is in screen coordinates, as are the children's rectangles. Where blocks
        // overlap, the earliest in list order is returned.
        for (int index = 0; index < childCount(); ++index) {
            QAccessibleInterface* face = child(index);
            if (face != nullptr && face->rect().contains(x, y))
                return face;
        }
        return nullptr;
    }

private:
    WeekGrid* grid() const { return static_cast<WeekGrid*>(widget()); }

    DrawnItemChildren m_children;
};

QAccessibleInterface* weekGridFactory(const QString& className, QObject* object)
{
    // Qt passes the class name with its namespace, so renaming either must change this string too.
    // Null leaves the object to other factories.
    if (className == QLatin1String("wren::WeekGrid") && object != nullptr && object->isWidgetType())
        return new WeekGridAccessible(static_cast<WeekGrid*>(object));
    return nullptr;
}

} // namespace

void installWeekGridAccessibility()
{
    installAccessibleFactoryOnce(weekGridFactory);
}

} // namespace wren
