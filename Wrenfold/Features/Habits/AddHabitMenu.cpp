/*
 * Builds a tool button whose popup is filled from the model and filled again whenever the habits
 * change. A chosen suggestion is saved straight into the model, while the custom entry just emits
 * a signal for the owner to act on. The model is held by reference, so it must outlive the button.
 */
#include "Features/Habits/AddHabitMenu.h"

#include "Features/Shared/SymbolIcon.h"
#include "Models/HabitsModel.h"

#include <QMenu>

namespace wren {

AddHabitMenu::AddHabitMenu(HabitsModel& model, QWidget* parent)
    : QToolButton(parent), m_model(model), m_menu(new QMenu(this))
{
    setObjectName(QStringLiteral("addHabitMenu"));
    setText(QStringLiteral("Add Habit"));
    setIcon(SymbolIcon::icon(QStringLiteral("plus")));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setAutoRaise(true);
    setPopupMode(QToolButton::InstantPopup);
    setMenu(m_menu);
    connect(&m_model, &HabitsModel::habitsChanged, this, &AddHabitMenu::refresh);
    refresh();
}

void AddHabitMenu::addSuggestion(HabitsModel& model, const HabitDraft& draft)
{
    // The menu and the buttons offer only what the store takes; should it refuse anyway, nothing is added and
    // nothing is said.
    (void)model.save(draft, std::nullopt);
}

void AddHabitMenu::refresh()
{
    // Clearing deletes the actions the menu owns, so a rebuild leaves no duplicates.
    m_menu->clear();
    m_menu->addSection(QStringLiteral("Suggestions"));
    for (const HabitDraft& draft : HabitDraft::suggestions()) {
        // The draft is captured by copy because the loop's reference is gone by the time the
        // action fires.
        QAction* action =
            m_menu->addAction(draft.name, this, [this, draft] { addSuggestion(m_model, draft); });
        action->setEnabled(!HabitDraft::nameTaken(m_model.habits(), draft.name));
    }
    QAction* custom = m_menu->addAction(QStringLiteral("Custom Habit…"), this, &AddHabitMenu::customRequested);
    custom->setObjectName(QStringLiteral("customHabit"));

    const bool full = m_model.habits().size() > HabitDraft::cap - 1;
    setEnabled(!full);
    setToolTip(full ? QStringLiteral("You can have at most %1 habits").arg(HabitDraft::cap)
                    : QStringLiteral("Add a habit"));
}

} // namespace wren
