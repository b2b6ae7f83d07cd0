#pragma once

#include <QToolButton>

class QMenu;

namespace wren {

class HabitsModel;
struct HabitDraft;

/// The page's "Add Habit" menu: the suggestions (each disabled while the store would refuse its name: an active
/// habit has it, ignoring case and accents) and "Custom Habit…". The whole menu is disabled while the active habits are at the cap.
class AddHabitMenu final : public QToolButton
{
    Q_OBJECT

public:
    explicit AddHabitMenu(HabitsModel& model, QWidget* parent = nullptr);

    QMenu* suggestionsMenu() const { return m_menu; }
    void refresh();

    /// Stores a suggestion as it is; a refusal adds nothing and shows no message.
    static void addSuggestion(HabitsModel& model, const HabitDraft& draft);

Q_SIGNALS:
    void customRequested();

private:
    HabitsModel& m_model;
    QMenu* m_menu;
};

} // namespace wren
