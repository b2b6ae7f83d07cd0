/*
 * Presents the drawn bars to screen readers as list items under a chart element. The factory wraps
 * a chart widget, and the wrapper makes children that know only the chart and a flat index. Every
 * query maps that index to a column and bar through the chart's current model, so children follow
 * model changes without being told.
 */
#include "Features/Focus/Stats/BandBarChartAccessible.h"

#include "Features/Focus/Stats/BandBarChart.h"
#include "Features/Shared/AccessibleFactoryOnce.h"
#include "Features/Shared/DrawnItemAccessible.h"

#include <QAccessibleWidget>

#include <utility>
#include <vector>

namespace wren {

namespace {

/// Column and bar of each accessible child, in model order.
std::vector<std::pair<int, int>> bandBarIndex(const BandBarChartModel& model)
{
    // Columns with 2, 0 and 1 bars give (0,0), (0,1), (2,0): an empty column takes no index.
    std::vector<std::pair<int, int>> result;
    for (int column = 0; column < model.columns.size(); ++column) {
        for (int bar = 0; bar < model.columns.at(column).bars.size(); ++bar)
            result.emplace_back(column, bar);
    }
    return result;
}

// Stands for a position, not a particular bar: if an earlier column gains a bar, the same child
// describes a different one.
class BandBarAccessible final : public DrawnItemAccessible
{
public:
    BandBarAccessible(BandBarChart* chart, int index)
        : DrawnItemAccessible(chart, QAccessible::ListItem), m_chart(chart), m_index(index)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        const BandBar* shown = bar();
        if (shown == nullptr)
            return {};
        // The desktop's reader bus carries no text value for a plain element: the name carries it too.
        if (kind == QAccessible::Name) {
            // A bar without a value gets its bare name, with no trailing comma.
            return shown->accessibleValue.isEmpty() ? shown->accessibleName
                                                    : shown->accessibleName + QStringLiteral(", ") +
                                                          shown->accessibleValue;
        }
        if (kind == QAccessible::Value)
            return shown->accessibleValue;
        return {};
    }
    QRect rect() const override
    {
        const auto index = bandBarIndex(m_chart->model());
        // The model may have shrunk since this child was made, so the index is checked on each
        // call.
        if (m_index < 0 || m_index >= static_cast<int>(index.size()))
            return {};
        return onScreen(m_chart->layout().barRect(m_chart->model(), index[m_index].first, index[m_index].second));
    }

private:
    bool exists() const override { return bar() != nullptr; }
    // The pointer leads into the chart's model and holds only until the next `setModel`; use it at
    // once and don't store it.
    const BandBar* bar() const
    {
        const auto index = bandBarIndex(m_chart->model());
        if (m_index < 0 || m_index >= static_cast<int>(index.size()))
            return nullptr;
        return &m_chart->model().columns.at(index[m_index].first).bars.at(index[m_index].second);
    }

    BandBarChart* m_chart;
    int m_index;
};

class BandBarChartAccessible final : public QAccessibleWidget
{
public:
    explicit BandBarChartAccessible(BandBarChart* chart)
        : QAccessibleWidget(chart, QAccessible::Chart),
          m_children([chart](int index) { return new BandBarAccessible(chart, index); })
    {
    }

    // Counted afresh from the model, and also the bound handed to `child`.
    int childCount() const override { return static_cast<int>(bandBarIndex(chart()->model()).size()); }
    QAccessibleInterface* child(int index) const override { return m_children.child(index, childCount()); }
    int indexOfChild(const QAccessibleInterface* child) const override { return m_children.indexOf(child); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

private:
    // The cast holds because the constructor accepts nothing but a `BandBarChart`.
    BandBarChart* chart() const { return static_cast<BandBarChart*>(widget()); }

    DrawnItemChildren m_children;
};

QAccessibleInterface* bandBarChartFactory(const QString& className, QObject* object)
{
    // The name must match the class with its namespace, so renaming or moving the class would
    // silently turn this factory off.
    if (className == QLatin1String("wren::BandBarChart") && object != nullptr && object->isWidgetType())
        return new BandBarChartAccessible(static_cast<BandBarChart*>(object));
    return nullptr;
}

} // namespace

void installBandBarChartAccessibility()
{
    installAccessibleFactoryOnce(bandBarChartFactory);
}

} // namespace wren
