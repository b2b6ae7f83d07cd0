/*
 * Keeps a tool button's text and its menu's check mark in step with one chosen course. Picking an
 * entry emits courseChosen, while m_current and the button text change only through setCurrent, so
 * the receiver is expected to answer with that call. New courses go through rebuildMenu, which
 * ends in setCurrent to give the fresh actions their check mark again.
 */
#include "Features/Tasks/CourseFilterButton.h"

#include "Features/Shared/MenuText.h"
#include "Features/Shared/SymbolIcon.h"

#include <QActionGroup>
#include <QMenu>

namespace wren {

CourseFilterButton::CourseFilterButton(QWidget* parent)
    : QToolButton(parent), m_menu(new QMenu(this)), m_choices(new QActionGroup(this))
{
    setObjectName(QStringLiteral("courseFilter"));
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setAutoRaise(true);
    setIcon(SymbolIcon::icon(QStringLiteral("line.3.horizontal.decrease.circle")));
    setToolTip(QStringLiteral("Filter by course"));
    m_menu->setObjectName(QStringLiteral("courseMenu"));
    m_menu->setTitle(QStringLiteral("Course"));
    setMenu(m_menu);
    m_choices->setExclusive(true);
    // Runs before the first rebuildMenu, which hands m_label back to setCurrent and would
    // otherwise show an empty text.
    setCurrent(std::nullopt, QStringLiteral("All Courses"));
    rebuildMenu();
}

void CourseFilterButton::setCourses(const QList<ItemGroup>& courses)
{
    if (courses == m_courses)
        return;
    m_courses = courses;
    rebuildMenu();
}

void CourseFilterButton::setCurrent(const std::optional<QUuid>& id, const QString& label)
{
    m_current = id;
    m_label = label;
    // A tool button reads "&" as a mnemonic, like a menu.
    setText(menuText(label));
    setAccessibleName(QStringLiteral("Course: ") + label);
    for (QAction* action : m_choices->actions()) {
        const QVariant data = action->data();
        // Without an id, the entry with null data matches, which is "All Courses".
        action->setChecked(id ? data.toUuid() == *id : data.isNull());
    }
}

void CourseFilterButton::rebuildMenu()
{
    m_menu->clear(); // deletes the actions, which leave the group as they go
    const auto add = [this](const QString& title, const QVariant& data) {
        QAction* action = m_menu->addAction(menuText(title));
        action->setCheckable(true);
        action->setData(data);
        m_choices->addAction(action);
        // triggered comes from a user's pick and not from setChecked, so setCurrent cannot loop
        // back into courseChosen.
        connect(action, &QAction::triggered, this, [this, data] {
            Q_EMIT courseChosen(data.isNull() ? std::nullopt : std::optional<QUuid>(data.toUuid()));
        });
    };
    add(QStringLiteral("All Courses"), QVariant());
    for (const ItemGroup& course : m_courses)
        add(course.name, QVariant(course.id));
    setCurrent(m_current, m_label);
}

} // namespace wren
