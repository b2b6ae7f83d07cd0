/*
 * Turns set-up state into the wording and small decisions the pages need. The functions share no
 * state and don't call each other, so they can run in any order; the current time and the calendar
 * come in as arguments. The two task switches cover the same five tasks, so a new task needs a
 * case in both.
 */
#include "Features/Setup/SetupText.h"

#include "Features/Shared/BidiIsolate.h"
#include "Features/Shared/DueText.h"

namespace wren::SetupText {

std::optional<QString> counter(SetupStep step)
{
    const std::optional<int> number = stepNumber(step);
    if (!number)
        return std::nullopt;
    return QStringLiteral("Step %1 of %2").arg(QString::number(*number), QString::number(SetupSteps::countedSteps));
}

QString habitCaption(const HabitDraft& draft)
{
    // Joined with + and not through arg, so a minimum text that contains “%1” shows as typed.
    QString caption = QString::number(draft.weeklyTarget) + QStringLiteral(" days a week · bad day: ") +
                      draft.minimumText;
    // Tests whether a value is present, not its size: a stored 0 would still add “0 min of focus”.
    if (draft.focusMinutes)
        caption += QStringLiteral(" · ticks itself after ") + QString::number(*draft.focusMinutes) +
                   QStringLiteral(" min of focus");
    return caption;
}

bool isSuggestionAdded(const HabitDraft& draft, const QList<Habit>& activeHabits)
{
    return std::any_of(activeHabits.cbegin(), activeHabits.cend(), [&draft](const Habit& habit) {
        // Whole names are compared and nothing is trimmed: “read” matches “Read”, but “Read ” with
        // a space after it doesn't.
        return habit.name.compare(draft.name, Qt::CaseInsensitive) == 0;
    });
}

QString captureResult(const LibraryModel::CaptureResult& result, Instant now, const Calendar& calendar)
{
    // A failure wins even if an item is set as well.
    if (result.failure)
        return result.failure->message;
    if (!result.item)
        return QStringLiteral("Saved. It will appear in Tasks shortly.");
    QString line = QStringLiteral("Added “") + BidiIsolate::isolated(result.item->title) + QStringLiteral("”");
    if (const std::optional<QString> due = DueText::text(*result.item, now, calendar))
        line += QStringLiteral(", due ") + calendar.locale().toLower(*due);
    return line + QStringLiteral(". You'll find it in Tasks.");
}

bool isBlank(const QString& text)
{
    // Empty text never enters the loop and counts as blank; a no-break space does not.
    for (QChar c : text) {
        if (c != u' ' && c != u'\t')
            return false;
    }
    return true;
}

QString taskTitle(SetupChecklist::Task task)
{
    switch (task) {
    case SetupChecklist::Task::addCourses:
        return QStringLiteral("Add your courses");
    case SetupChecklist::Task::connectCalendars:
        return QStringLiteral("Connect your calendars");
    case SetupChecklist::Task::chooseLectures:
        return QStringLiteral("Choose your lecture calendars");
    case SetupChecklist::Task::captureTask:
        return QStringLiteral("Capture your first task");
    case SetupChecklist::Task::addHabits:
        return QStringLiteral("Pick a few habits");
    }
    return {};
}

SetupStep taskStep(SetupChecklist::Task task)
{
    switch (task) {
    case SetupChecklist::Task::addCourses:
        return SetupStep::courses;
    // Two tasks share the calendars page, so a step can't be mapped back to a single task.
    case SetupChecklist::Task::connectCalendars:
    case SetupChecklist::Task::chooseLectures:
        return SetupStep::calendars;
    case SetupChecklist::Task::captureTask:
        return SetupStep::capture;
    case SetupChecklist::Task::addHabits:
        return SetupStep::habits;
    }
    return SetupStep::welcome;
}

} // namespace wren::SetupText
