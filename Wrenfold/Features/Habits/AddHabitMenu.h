#pragma once

#include <QToolButton>

class QMenu;

namespace wren {

class HabitsModel;

/// The page's "Add Habit" menu: the suggestions (each disabled while an active habit has its name, ignoring
/// letter case) and "Custom Habit…". The whole menu is disabled while the active habits are at the cap.
class AddHabitMenu final : public QToolButton
{
    Q_OBJECT

public:
    explicit AddHabitMenu(HabitsModel& model, QWidget* parent = nullptr);

    QMenu* suggestionsMenu() const { return m_menu; }
    void refresh();

Q_SIGNALS:
    void customRequested();

private:
    HabitsModel& m_model;
    QMenu* m_menu;
};

} // namespace wren
