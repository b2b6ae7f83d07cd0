#include "Features/Calendar/WeekGridAccessible.h"

#include "Features/Calendar/WeekGrid.h"
#include "Features/Shared/BidiIsolate.h"

#include <QAccessibleWidget>

#include <utility>
#include <vector>

namespace wren {

namespace {

/// Column and block of each accessible child, day by day.
std::vector<std::pair<int, int>> weekGridBlockIndex(const WeekGridScene& scene)
{
    std::vector<std::pair<int, int>> result;
    for (int column = 0; column < scene.columns.size(); ++column) {
        for (int block = 0; block < scene.columns.at(column).blocks.size(); ++block)
            result.emplace_back(column, block);
    }
    return result;
}

class WeekGridBlockAccessible final : public QAccessibleInterface
{
public:
    WeekGridBlockAccessible(WeekGrid* grid, int index) : m_grid(grid), m_index(index) {}

    bool isValid() const override { return m_grid != nullptr && block() != nullptr; }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_grid); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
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
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        const WeekGridBlock* shown = block();
        if (shown == nullptr)
            return {};
        const QRect local = shown->frame.toAlignedRect();
        return QRect(m_grid->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }

private:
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
    explicit WeekGridAccessible(WeekGrid* grid) : QAccessibleWidget(grid, QAccessible::List) {}
    ~WeekGridAccessible() override
    {
        for (const QAccessible::Id id : m_children)
            QAccessible::deleteAccessibleInterface(id);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return QWidget::tr("Timed events");
        return QAccessibleWidget::text(kind);
    }
    int childCount() const override { return static_cast<int>(weekGridBlockIndex(grid()->scene()).size()); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        while (m_children.size() <= index) {
            auto* child = new WeekGridBlockAccessible(grid(), static_cast<int>(m_children.size()));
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
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int index = 0; index < childCount(); ++index) {
            QAccessibleInterface* face = child(index);
            if (face != nullptr && face->rect().contains(x, y))
                return face;
        }
        return nullptr;
    }

private:
    WeekGrid* grid() const { return static_cast<WeekGrid*>(widget()); }

    mutable QList<QAccessible::Id> m_children;
};

QAccessibleInterface* weekGridFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("wren::WeekGrid") && object != nullptr && object->isWidgetType())
        return new WeekGridAccessible(static_cast<WeekGrid*>(object));
    return nullptr;
}

} // namespace

void installWeekGridAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(weekGridFactory);
        return true;
    }();
    (void)installed;
}

} // namespace wren
