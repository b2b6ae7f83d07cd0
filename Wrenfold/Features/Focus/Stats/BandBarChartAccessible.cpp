#include "Features/Focus/Stats/BandBarChartAccessible.h"

#include "Features/Focus/Stats/BandBarChart.h"

#include <QAccessibleWidget>

#include <utility>
#include <vector>

namespace wren {

namespace {

/// Column and bar of each accessible child, in model order.
std::vector<std::pair<int, int>> bandBarIndex(const BandBarChartModel& model)
{
    std::vector<std::pair<int, int>> result;
    for (int column = 0; column < model.columns.size(); ++column) {
        for (int bar = 0; bar < model.columns.at(column).bars.size(); ++bar)
            result.emplace_back(column, bar);
    }
    return result;
}

class BandBarAccessible final : public QAccessibleInterface
{
public:
    BandBarAccessible(BandBarChart* chart, int index) : m_chart(chart), m_index(index) {}

    bool isValid() const override { return m_chart != nullptr && bar() != nullptr; }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_chart); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override
    {
        const BandBar* shown = bar();
        if (shown == nullptr)
            return {};
        if (kind == QAccessible::Name)
            return shown->accessibleName;
        // The desktop's reader bus carries no text value for a plain element: the description repeats it.
        if (kind == QAccessible::Value || kind == QAccessible::Description)
            return shown->accessibleValue;
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        const auto index = bandBarIndex(m_chart->model());
        if (m_index >= static_cast<int>(index.size()))
            return {};
        const QRectF local = m_chart->layout().barRect(m_chart->model(), index[m_index].first, index[m_index].second);
        return QRect(m_chart->mapToGlobal(local.topLeft().toPoint()), local.size().toSize());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override { return {}; }

private:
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
    explicit BandBarChartAccessible(BandBarChart* chart) : QAccessibleWidget(chart, QAccessible::Chart) {}
    ~BandBarChartAccessible() override
    {
        for (const QAccessible::Id id : m_children)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return static_cast<int>(bandBarIndex(chart()->model()).size()); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        while (m_children.size() <= index) {
            auto* child = new BandBarAccessible(chart(), static_cast<int>(m_children.size()));
            m_children.append(QAccessible::registerAccessibleInterface(child));
        }
        return QAccessible::accessibleInterface(m_children.at(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (qsizetype index = 0; index < m_children.size(); ++index) {
            if (QAccessible::accessibleInterface(m_children.at(index)) == child)
                return static_cast<int>(index);
        }
        return -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

private:
    BandBarChart* chart() const { return static_cast<BandBarChart*>(widget()); }

    mutable QList<QAccessible::Id> m_children;
};

QAccessibleInterface* bandBarChartFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("wren::BandBarChart") && object != nullptr && object->isWidgetType())
        return new BandBarChartAccessible(static_cast<BandBarChart*>(object));
    return nullptr;
}

} // namespace

void installBandBarChartAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(bandBarChartFactory);
        return true;
    }();
    (void)installed;
}

} // namespace wren
