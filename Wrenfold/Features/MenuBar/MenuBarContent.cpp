/*
 * Turns the state of the focus session, the habits and the capture shortcut into plain menu
 * entries, most of them carrying a closure to run when chosen. `habitRows` prepares the rows its
 * caller puts into `Sources`; `build` then lays out the sections in order, taking the focus part
 * from `focusItems`, which asks `status` for its first line while a session runs or is paused.
 * Titles and enabled states are fixed at the moment of the call, so the caller has to build again
 * after a change. The closures run later, so those acting on the session controller or the habits
 * model hold a QPointer and do nothing once it is gone.
 */
#include "Features/MenuBar/MenuBarContent.h"

#include "Models/HabitsModel.h"
#include "Platform/UpdateChecker.h"
#include "WrenCore/Focus/SessionController.h"
#include "WrenCore/Focus/TimeFormatting.h"
#include "WrenCore/Habits/HabitDays.h"

#include <QPointer>

#include <algorithm>
#include <limits>

namespace wren::MenuBarContent {

namespace {

using Entry = MenuModel::Entry;

// Selected minutes are stored unchecked; a wild value must not overflow the label's int.
int clampedMinutes(qint64 minutes)
{
    // The clamp works on 64 bits before the cast narrows: 3,000,000,000 becomes 2,147,483,647,
    // where a bare cast would wrap to a negative number. Zero and small negative values pass
    // unchanged.
    return static_cast<int>(
        std::clamp<qint64>(minutes, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

QList<Entry> habitSection(const QList<HabitRow>& habits)
{
    QList<Entry> items;
    for (const HabitRow& habit : habits) {
        Entry item = Entry::item(habit.name, habit.toggle);
        item.symbol = habit.done ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle");
        // A habit ticked by focus minutes stays listed with its mark; it is only greyed out.
        item.enabled = !habit.focusTick;
        items.append(item);
    }
    return items;
}

} // namespace

MenuModel build(const Sources& sources, const Actions& actions)
{
    MenuModel menu;
    QList<Entry>& entries = menu.entries;
    // An optional section brings its own closing separator, so leaving one out never puts two
    // separators in a row or one at the top.
    if (sources.controller) {
        entries += focusItems(*sources.controller, actions.open);
        entries.append(Entry::separator());
    }
    if (!sources.habits.isEmpty()) {
        entries.append(Entry::section(QStringLiteral("Habits today"), habitSection(sources.habits)));
        entries.append(Entry::separator());
    }
    if (sources.showCapture) {
        const QString capture = QStringLiteral("Capture\u2026");
        // The shortcut is only part of the title here, not the entry's key sequence as for Quit
        // below.
        entries.append(Entry::item(sources.shortcut == CaptureShortcut::off
                                       ? capture
                                       : capture + QStringLiteral("   ") + label(sources.shortcut),
                                   sources.showCapture));
        if (!sources.shortcutWorks) {
            entries.append(Entry::text(label(sources.shortcut) +
                                       QStringLiteral(" is used by another app. Change it in Settings.")));
        }
        entries.append(Entry::separator());
    }
    // The closures outlive this call and possibly `actions` itself, so they hold copies of its
    // functions, not references.
    const auto open = actions.open;
    entries.append(Entry::item(QStringLiteral("Open Wrenfold"), [open] { open(Page::Home); }));
    // The item holds a plain pointer, so the update checker must outlive the menu.
    if (UpdateChecker* updates = sources.updates; updates && updates->canCheckForUpdates())
        entries.append(
            Entry::item(QStringLiteral("Check for Updates\u2026"), [updates] { updates->checkForUpdates(); }));
    entries.append(Entry::item(QStringLiteral("Settings\u2026"), actions.showSettings));
    const auto feedback = actions.showFeedback;
    // The page is opened before the feedback flag is set.
    entries.append(Entry::item(QStringLiteral("Send Feedback\u2026"), [open, feedback] {
        open(Page::Home);
        feedback();
    }));
    entries.append(Entry::separator());
    Entry quit = Entry::item(QStringLiteral("Quit Wrenfold"), actions.quit);
    quit.shortcut = QKeySequence(Qt::CTRL | Qt::Key_Q);
    entries.append(quit);
    return menu;
}

QList<MenuModel::Entry> focusItems(SessionController& controller, const std::function<void(Page)>& open)
{
    // The menu may outlive a rebuild; an action must never reach a controller that is gone.
    const QPointer<SessionController> target(&controller);
    // Wraps a captureless step into an entry's action; the controller is checked when the item is
    // chosen, not when the menu is built.
    const auto perform = [target](void (*step)(SessionController&)) {
        return [target, step] {
            if (target)
                step(*target);
        };
    };
    QList<Entry> items;
    switch (controller.state().kind()) {
    case TimerState::Kind::Running:
    case TimerState::Kind::Paused: {
        items.append(Entry::text(status(controller)));
        // Running and paused give the same sequence of entries, so `MenuBarItem::update` can swap
        // Pause for Resume in place.
        if (controller.isRunning())
            items.append(Entry::item(QStringLiteral("Pause"), perform([](SessionController& c) { c.pause(); })));
        else
            items.append(Entry::item(QStringLiteral("Resume"), perform([](SessionController& c) { c.resume(); })));
        Entry giveUp = Entry::item(QStringLiteral("Give Up \u2014 Your Tree Will Die"),
                                   perform([](SessionController& c) { c.giveUp(); }));
        giveUp.destructive = true;
        // Giving up sits one level down, so a single click in the main menu cannot end the
        // session.
        items.append(Entry::submenu(QStringLiteral("Give Up"), {giveUp}));
        break;
    }
    case TimerState::Kind::Completed:
        items.append(Entry::text(QStringLiteral("Your tree has grown!")));
        items.append(Entry::item(QStringLiteral("Done"), perform([](SessionController& c) { c.dismissResult(); })));
        break;
    case TimerState::Kind::Failed:
        items.append(Entry::text(QStringLiteral("Your tree didn't make it")));
        items.append(
            Entry::item(QStringLiteral("Try Again"), perform([](SessionController& c) { c.primaryAction(true); })));
        items.append(Entry::item(QStringLiteral("Done"), perform([](SessionController& c) { c.dismissResult(); })));
        break;
    case TimerState::Kind::Idle: {
        // The title shows the minutes selected now; `MenuBarItem` rebuilds on
        // `selectedMinutesChanged` to keep it current.
        items.append(Entry::item(QStringLiteral("Plant ") +
                                     TimeFormatting::durationLabel(clampedMinutes(controller.selectedMinutes())),
                                 perform([](SessionController& c) { c.start(true); })));
        QList<Entry> choices;
        for (const int minutes : minuteChoices) {
            // `perform` takes a plain function pointer, which cannot carry `minutes`, so the check
            // for a gone controller is repeated here.
            choices.append(Entry::item(TimeFormatting::durationLabel(minutes), [target, minutes] {
                if (target)
                    target->start(minutes, true);
            }));
        }
        items.append(Entry::submenu(QStringLiteral("Plant for\u2026"), choices));
        break;
    }
    }
    items.append(Entry::item(QStringLiteral("Open Focus"), [open] { open(Page::Focus); }));
    return items;
}

QString status(const SessionController& controller)
{
    const QString text = TimeFormatting::countdown(controller.remaining());
    // Tested before the plain pause, so the missing activity is still named when the state's kind
    // is Paused as well.
    if (controller.isIdlePaused())
        return text + QStringLiteral(" left \u00B7 paused, no activity");
    if (controller.state().kind() == TimerState::Kind::Paused)
        return text + QStringLiteral(" left \u00B7 paused");
    return text + QStringLiteral(" left");
}

QList<HabitRow> habitRows(HabitsModel& habits, std::function<Calendar()> calendar)
{
    // Worked out once, so all rows are judged by the same day.
    const Instant day = HabitDays::logicalDay(habits.now(), calendar());
    const QPointer<HabitsModel> model(&habits);
    QList<HabitRow> rows;
    for (const Habit& habit : habits.habits()) {
        HabitRow row;
        row.name = habit.name;
        row.done = habits.kind(habit, day).has_value();
        row.focusTick = habits.isFocusTick(habit, day);
        // The habit is copied because the list may change before the click. A menu built before
        // the day turns and used after it ticks the new day, though its marks still show the old
        // one.
        row.toggle = [model, habit, calendar] {
            if (model)
                model->toggle(habit, HabitDays::logicalDay(model->now(), calendar()), HabitTick::Kind::full);
        };
        rows.append(row);
    }
    return rows;
}

} // namespace wren::MenuBarContent
