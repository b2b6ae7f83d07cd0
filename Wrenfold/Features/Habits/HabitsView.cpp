/*
 * Assembles the habits page and keeps its rows in step with the model. Model signals and the day
 * picker lead to a refresh that works out the shown day anew, then updates the date, the prompts
 * and the habit rows; some signals need the prompts alone. Each list is matched against a hash by
 * id: known rows are reused, new ones made, and those no longer listed dropped. Edit requests from
 * the menu, the empty state and the rows all go through one function, which keeps a single editor
 * open.
 */
#include "Features/Habits/HabitsView.h"

#include "Features/Habits/AddHabitMenu.h"
#include "Features/Habits/ArchivedHabitsGroup.h"
#include "Features/Habits/HabitEditor.h"
#include "Features/Habits/HabitPromptRow.h"
#include "Features/Habits/HabitTickRow.h"
#include "Features/Habits/HabitsEmptyState.h"
#include "Features/Habits/HabitsHeader.h"
#include "Features/Habits/WeekReviewCard.h"
#include "Features/Shared/CentredColumn.h"
#include "Features/Shared/KeyedRows.h"
#include "Features/Shared/PageHeader.h"
#include "Features/Shared/SegmentedControl.h"
#include "Models/AppEnvironment.h"
#include "Models/HabitsModel.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace wren {

// Members are initialised in the order the class declares them, so `m_rowBox` must stay declared
// ahead of `m_rowList`, which is built on it. Widgets made without a parent here get one when they
// are put in place below.
HabitsView::HabitsView(HabitsModel& model, AppEnvironment& environment, QWidget* parent)
    : QWidget(parent), m_model(model), m_environment(environment),
      m_pageHeader(new PageHeader(QStringLiteral("Habits"), this)), m_addMenu(new AddHabitMenu(model)),
      m_scroll(new QScrollArea(this)), m_header(new HabitsHeader), m_promptList(new QVBoxLayout),
      m_rowBox(new QWidget), m_rowList(new QVBoxLayout(m_rowBox)), m_empty(new HabitsEmptyState(model)),
      m_review(new WeekReviewCard(model)), m_archived(new ArchivedHabitsGroup(model))
{
    setObjectName(QStringLiteral("habitsView"));
    setWindowTitle(QStringLiteral("Habits"));
    m_pageHeader->addTrailing(m_addMenu);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(m_pageHeader);
    page->addWidget(m_scroll, 1);

    // The column is at most 680 wide and centred in the scroll area.
    auto* canvas = new QWidget;
    canvas->setObjectName(QStringLiteral("habitsCanvas"));
    QVBoxLayout* column = centredColumn(*canvas, columnMaximumWidth);
    column->parentWidget()->setObjectName(QStringLiteral("habitsColumn"));
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(20);
    column->addWidget(m_header);
    m_promptList->setSpacing(8);
    column->addLayout(m_promptList);
    m_rowList->setContentsMargins(0, 0, 0, 0);
    m_rowList->setSpacing(8);
    // The rows sit in a box of their own, so one call can hide the list together with its share of
    // the column's spacing.
    column->addWidget(m_rowBox);
    column->addWidget(m_empty);
    column->addWidget(m_review);
    column->addWidget(m_archived);
    column->addStretch(1);
    // The canvas is handed over once its layout is filled; Qt asks for the layout to exist before
    // `setWidget`.
    m_scroll->setWidget(canvas);
    // The canvas follows the viewport's width, which lets the column narrow with the window.
    m_scroll->setWidgetResizable(true);
    // No Tab stop of its own: Tab reaches the controls inside, and the page scrolls to each.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setFrameShape(QFrame::NoFrame);

    connect(m_header->dayPicker(), &SegmentedControl::currentIndexChanged, this,
            [this](int index) { setShowYesterday(index == 1); });
    connect(m_addMenu, &AddHabitMenu::customRequested, this, [this] { edit(HabitEditorTarget::makeNew()); });
    connect(m_empty, &HabitsEmptyState::customRequested, this, [this] { edit(HabitEditorTarget::makeNew()); });
    // Looping over member pointers works only while the signals listed share one signature.
    for (auto signal : {&HabitsModel::habitsChanged, &HabitsModel::nowChanged})
        connect(&m_model, signal, this, &HabitsView::refresh);
    // These changes redo the prompts only; the habit rows listen to the model themselves.
    for (auto signal : {&HabitsModel::savedTicksChanged, &HabitsModel::answeredChanged, &HabitsModel::inputsChanged})
        connect(&m_model, signal, this, &HabitsView::refreshPrompts);
    refresh();
}

HabitsView::~HabitsView()
{
    // The editor is a window of its own; it must not outlive the page whose model it edits through.
    delete m_editing.data();
}

void HabitsView::setShowYesterday(bool yesterday)
{
    // Also ends the round trip: if the picker reports the index set below, the call comes back
    // with the value already stored and stops here. That is why the member is set before the
    // picker.
    if (yesterday == m_showYesterday)
        return;
    m_showYesterday = yesterday;
    m_header->dayPicker()->setCurrentIndex(yesterday ? 1 : 0);
    refresh();
}

Instant HabitsView::day() const
{
    // Worked out on each call from the model's clock, so when the logical day turns over, the next
    // refresh moves the page along, and "yesterday" with it.
    const Calendar calendar = m_environment.habitCalendar();
    const Instant today = HabitDays::logicalDay(m_model.now(), calendar);
    return m_showYesterday ? HabitDays::addDays(today, -1, calendar) : today;
}

void HabitsView::edit(const HabitEditorTarget& target)
{
    // While an editor is open the new `target` is dropped, so edits in progress are not replaced.
    if (m_editing) {
        m_editing->raise();
        m_editing->activateWindow();
        return;
    }
    // `open` returns at once. The `QPointer` turns null when the editor is deleted, and only then
    // does a later call make a new one.
    m_editing = new HabitEditor(m_model, target, this);
    m_editing->open();
}

void HabitsView::refresh()
{
    const Calendar calendar = m_environment.habitCalendar();
    m_header->setDate(day(), calendar);
    refreshPrompts();
    refreshRows();
}

void HabitsView::refreshPrompts()
{
    const QList<HabitPrompt> prompts = m_model.prompts();
    QSet<QString> kept;
    for (int index = 0; index < prompts.size(); ++index) {
        const HabitPrompt& prompt = prompts[index];
        const QString id = prompt.id();
        kept.insert(id);
        HabitPromptRow* row = m_prompts.value(id);
        // The same id with different content gets a fresh row, since a prompt row is given its
        // prompt at construction; an unchanged one keeps its widget and focus.
        if (row && !(row->prompt() == prompt)) {
            m_promptList->removeWidget(row);
            // Deletion waits for the event loop, so a row whose own click led to this refresh is
            // still alive when control returns to it. It leaves the layout first, so it does not
            // take up an index.
            row->deleteLater();
            row = nullptr;
        }
        if (!row) {
            row = new HabitPromptRow(m_model, prompt, false);
            // Replaces the hash's entry for a row discarded above, which would otherwise be left
            // pointing at a deleted widget.
            m_prompts.insert(id, row);
        }
        KeyedRows::place(*m_promptList, row, index);
    }
    KeyedRows::dropAllBut(m_prompts, kept, *m_promptList);
}

void HabitsView::refreshRows()
{
    const QList<Habit>& habits = m_model.habits();
    const Instant rowDay = day();
    QSet<QUuid> kept;
    for (int index = 0; index < habits.size(); ++index) {
        const Habit& habit = habits[index];
        // Going from habits A, B, C to A, C, the row of C is placed at index 1, and B, absent from
        // `kept`, is dropped after the loop.
        kept.insert(habit.id);
        HabitTickRow* row = m_rows.value(habit.id);
        if (row) {
            // An existing row is updated in place, so its connections are made once, when the row
            // is created.
            row->setHabit(habit);
            row->setDay(rowDay);
        } else {
            row = new HabitTickRow(m_model, habit, rowDay, false);
            // The habit comes with the signal instead of being captured, because `setHabit` may
            // have changed it since the row was made.
            connect(row, &HabitTickRow::editRequested, this,
                    [this](const Habit& edited) { edit(HabitEditorTarget::existing(edited)); });
            connect(row, &HabitTickRow::archiveRequested, this,
                    [this](const Habit& archived) { m_model.setArchived(archived, true); });
            m_rows.insert(habit.id, row);
        }
        KeyedRows::place(*m_rowList, row, index);
    }
    KeyedRows::dropAllBut(m_rows, kept, *m_rowList);
    // The rows and the review show exactly when the empty state does not.
    const bool empty = habits.isEmpty();
    m_rowBox->setVisible(!empty);
    m_review->setVisible(!empty);
    m_empty->setVisible(empty);
}

QList<HabitTickRow*> HabitsView::tickRows() const
{
    return KeyedRows::inOrder<HabitTickRow>(*m_rowList);
}

QList<HabitPromptRow*> HabitsView::promptRows() const
{
    // Read from the layout because the hash has no order. An item without a widget casts to null
    // and is skipped.
    QList<HabitPromptRow*> rows;
    for (int index = 0; index < m_promptList->count(); ++index) {
        if (auto* row = qobject_cast<HabitPromptRow*>(m_promptList->itemAt(index)->widget()))
            rows.append(row);
    }
    return rows;
}

} // namespace wren
