#pragma once

#include <QToolButton>

class QMenu;

namespace wren {

class HabitsModel;
struct HabitDraft;

/// The page's "Add Habit" menu: the suggestions (each disabled while an active habit has its name, ignoring
/// letter case) and "Custom Habit…". The whole menu is disabled while the active habits are at the cap.
class AddHabitMenu final : public QToolButton
{
    Q_OBJECT

public:
    explicit AddHabitMenu(HabitsModel& model, QWidget* parent = nullptr);

    QMenu* suggestionsMenu() const { return m_menu; }
    void refresh();

    /// Stores a suggestion as it is. A refusal (its name matches an active habit's once accents are ignored, the
    /// store failed) goes to the app-wide alert, as the editor's archive failures do: a click that adds nothing
    /// must say why.
    static void addSuggestion(HabitsModel& model, const HabitDraft& draft);

Q_SIGNALS:
    void customRequested();

private:
    HabitsModel& m_model;
    QMenu* m_menu;
};

} // namespace wren
