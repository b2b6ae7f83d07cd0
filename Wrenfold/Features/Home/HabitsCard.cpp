/*
 * Mirrors the habits model: a signal from it leads to refresh(), which reads the whole state again
 * and updates the existing widgets where it can. changesShape() first decides whether the update
 * needs a layout batch, then the prompt and the rows are brought in line, and visibility is set
 * last. Rows live in m_rows by habit id, while the layout holds their order.
 */
#include "Features/Home/HabitsCard.h"

#include "Features/Habits/HabitPromptRow.h"
#include "Features/Habits/HabitTickRow.h"
#include "Features/Home/HomeText.h"
#include "Features/Shared/KeyedRows.h"
#include "Features/Shared/UiColor.h"
#include "Models/AppEnvironment.h"
#include "Models/HabitsModel.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace wren {

HabitsCard::HabitsCard(HabitsModel& model, const AppEnvironment& environment, std::function<void()> openHabits,
                       QWidget* parent)
    : HomeCard(QStringLiteral("Habits"), QStringLiteral("checkmark.seal"), std::nullopt, parent), m_model(model),
      m_environment(environment), m_openHabits(std::move(openHabits)), m_summary(homeLabel(QString(), TextStyle::callout)),
      m_add(new QPushButton(QStringLiteral("Add a Habit…"))), m_promptBox(new QWidget),
      m_promptLayout(new QVBoxLayout(m_promptBox)), m_rowBox(new QWidget), m_rowLayout(new QVBoxLayout(m_rowBox))
{
    setObjectName(QStringLiteral("habitsCard"));
    const auto open = [this] {
        // Runs a local copy, which stays alive even if the call ends up destroying the card and
        // m_openHabits with it. An empty function makes the link and the button do nothing.
        if (const std::function<void()> run = m_openHabits)
            run();
    };
    setLink(CardLink{QStringLiteral("Open"), open});
    connect(m_add, &QPushButton::clicked, this, open);
    m_summary->setWordWrap(true);
    contentLayout()->addWidget(m_summary);
    contentLayout()->addWidget(m_add, 0, Qt::AlignLeft);
    m_promptLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout()->addWidget(m_promptBox);
    m_rowLayout->setContentsMargins(0, 0, 0, 0);
    m_rowLayout->setSpacing(12);
    contentLayout()->addWidget(m_rowBox);

    for (auto signal : {&HabitsModel::habitsChanged, &HabitsModel::nowChanged, &HabitsModel::savedTicksChanged,
                        &HabitsModel::answeredChanged, &HabitsModel::inputsChanged, &HabitsModel::isLoadedChanged})
        connect(&m_model, signal, this, &HabitsCard::refresh);
    refresh();
    paletteChanged();
}

void HabitsCard::refresh()
{
    const QList<Habit>& habits = m_model.habits();
    const bool empty = habits.isEmpty();
    const bool loaded = m_model.isLoaded();
    // Parts shown or hidden and rows added or dropped lay the page out once together, not once each; a refresh
    // that only changes texts and ticks needs none of that.
    const QList<HabitPrompt> prompts = m_model.prompts();
    // changesShape() compares the model with the rows and prompt still on show, so it must run
    // before they are updated. The batch then lasts until the function returns and covers the
    // visibility changes at the end.
    std::optional<ContentBatch> batch;
    if (changesShape(loaded, prompts))
        batch.emplace(*this);
    m_summary->setText(empty ? QStringLiteral("No habits yet.")
                             : HomeText::doneTodayText(m_model.doneToday(), static_cast<int>(habits.size())));
    TextStyle(empty ? TextStyle::body : TextStyle::callout).apply(*m_summary);
    refreshPrompt(prompts);
    refreshRows();
    // Nothing but the frame until the habits are in, rather than a moment of "No habits yet."
    m_summary->setVisible(loaded);
    // Once loaded, no habits gives the summary and this button, while three habits give the
    // summary and the rows. Before that, all four parts are hidden.
    m_add->setVisible(loaded && empty);
    m_promptBox->setVisible(loaded && m_prompt != nullptr);
    m_rowBox->setVisible(loaded && !empty);
}

bool HabitsCard::changesShape(bool loaded, const QList<HabitPrompt>& prompts) const
{
    // isHidden() reports the widget's own flag. isVisible() would also be false while a parent is
    // hidden, and would report a change on each refresh then.
    if (m_summary->isHidden() == loaded)
        return true;
    const QList<Habit>& habits = m_model.habits();
    // Equal counts alone prove nothing: rows for A and B against habits A and C are two each, and
    // only the lookup below finds C missing. A mere change of order does not count as a new shape.
    if (habits.size() != m_rows.size())
        return true;
    for (const Habit& habit : habits) {
        if (!m_rows.contains(habit.id))
            return true;
    }
    if (!m_prompt)
        return !prompts.isEmpty();
    return prompts.isEmpty() || !(m_prompt->prompt() == prompts.first());
}

void HabitsCard::refreshPrompt(const QList<HabitPrompt>& prompts)
{
    // Only the first prompt is shown, so its row goes when that prompt differs or none is left. It
    // is hidden at once but deleted from the event loop, so a refresh set off by the row's own
    // handler does not destroy it midway. Clearing the pointer lets the next step build the
    // successor.
    if (m_prompt && (prompts.isEmpty() || !(m_prompt->prompt() == prompts.first()))) {
        m_promptLayout->removeWidget(m_prompt);
        m_prompt->hide();
        m_prompt->deleteLater();
        m_prompt = nullptr;
    }
    if (!m_prompt && !prompts.isEmpty()) {
        m_prompt = new HabitPromptRow(m_model, prompts.first(), true);
        m_promptLayout->addWidget(m_prompt);
    }
}

void HabitsCard::refreshRows()
{
    const QList<Habit>& habits = m_model.habits();
    // The habit day runs from 04:00 in the habit calendar, not the page's day.
    const Instant day = HabitDays::logicalDay(m_model.now(), m_environment.habitCalendar());
    QSet<QUuid> kept;
    for (int index = 0; index < habits.size(); ++index) {
        const Habit& habit = habits[index];
        kept.insert(habit.id);
        // An unknown id yields null, which leads to a new row; a known one keeps its widget and
        // takes the new habit and day.
        HabitTickRow* row = m_rows.value(habit.id);
        if (row) {
            row->setHabit(habit);
            row->setDay(day);
        } else {
            row = new HabitTickRow(m_model, habit, day, true);
            m_rows.insert(habit.id, row);
        }
        KeyedRows::place(*m_rowLayout, row, index);
    }
    // Rows whose habit was not met in the loop go last: with rows A, B, C and habits A, C, `kept`
    // holds A and C, and B is dropped.
    KeyedRows::dropAllBut(m_rows, kept, *m_rowLayout);
}

QList<HabitTickRow*> HabitsCard::tickRows() const
{
    // Read from the layout, since the hash has no defined order.
    return KeyedRows::inOrder<HabitTickRow>(*m_rowLayout);
}

void HabitsCard::paletteChanged()
{
    setHomeTextColor(*m_summary, UiColor::secondary);
}

} // namespace wren
