#pragma once

#include "WrenCore/ItemGroup.h"

#include <QList>
#include <QToolButton>
#include <QUuid>

#include <optional>

class QActionGroup;
class QMenu;

namespace wren {

/// The task list's course filter: a menu button whose label is the chosen course's name ("All Courses" when none),
/// offering "All Courses" and the active courses as exclusive choices.
class CourseFilterButton final : public QToolButton
{
    Q_OBJECT

public:
    explicit CourseFilterButton(QWidget* parent = nullptr);

    /// The courses offered, in order; the checked one follows `setCurrent`.
    void setCourses(const QList<ItemGroup>& courses);
    /// Checks the course with `id` (nothing checks "All Courses") and shows `label`, taken as plain text.
    void setCurrent(const std::optional<QUuid>& id, const QString& label);
    QMenu* courseMenu() const { return m_menu; }

Q_SIGNALS:
    void courseChosen(const std::optional<QUuid>& id);

private:
    void rebuildMenu();

    QMenu* m_menu;
    QActionGroup* m_choices;
    QList<ItemGroup> m_courses;
    std::optional<QUuid> m_current;
    QString m_label;
};

} // namespace wren
