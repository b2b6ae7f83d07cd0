#pragma once

#include "Features/Home/HomeCard.h"

#include <QHash>
#include <QList>
#include <QUuid>

#include <functional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace wren {

class HabitPromptRow;
struct HabitPrompt;
class HabitTickRow;
class HabitsModel;
struct AppEnvironment;

/// "Habits": how many are done today, the first calendar prompt and a compact tick row per habit for today's
/// logical day; without habits, a button that opens the Habits page. Rows are kept by habit id.
class HabitsCard final : public HomeCard
{
    Q_OBJECT

public:
    HabitsCard(HabitsModel& model, const AppEnvironment& environment, std::function<void()> openHabits,
               QWidget* parent = nullptr);

    void refresh();

    /// "No habits yet." or "N of M done today".
    QLabel* summaryLabel() const { return m_summary; }
    /// "Add a Habit…", shown without habits.
    QPushButton* addButton() const { return m_add; }
    /// The first prompt's row; null without prompts.
    HabitPromptRow* promptRow() const { return m_prompt; }
    /// The tick rows in the habits' order.
    QList<HabitTickRow*> tickRows() const;

protected:
    void paletteChanged() override;

private:
    /// Whether a refresh shows or hides a part, or adds or drops a row or the prompt.
    bool changesShape(bool loaded, const QList<HabitPrompt>& prompts) const;
    void refreshPrompt(const QList<HabitPrompt>& prompts);
    void refreshRows();

    HabitsModel& m_model;
    const AppEnvironment& m_environment;
    std::function<void()> m_openHabits;
    QLabel* m_summary;
    QPushButton* m_add;
    QWidget* m_promptBox;
    QVBoxLayout* m_promptLayout;
    HabitPromptRow* m_prompt = nullptr;
    QWidget* m_rowBox;
    QVBoxLayout* m_rowLayout;
    QHash<QUuid, HabitTickRow*> m_rows;
};

} // namespace wren
