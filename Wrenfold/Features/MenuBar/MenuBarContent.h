#pragma once

#include "Features/MenuBar/MenuModel.h"
#include "Models/Page.h"
#include "Platform/CaptureShortcut.h"
#include "WrenCore/Calendar.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>

namespace wren {

class HabitsModel;
class SessionController;
class UpdateChecker;

/// The tray menu as data: the focus section, today's habits, quick capture and the way back to the window.
namespace MenuBarContent {

/// The "Plant for…" choices, in minutes.
inline constexpr std::array<int, 7> minuteChoices{15, 25, 30, 45, 60, 90, 120};

/// One habit of "Habits today", decided when the menu is built.
struct HabitRow
{
    QString name;
    /// Ticked today, fully or at its minimum.
    bool done = false;
    /// Today's tick comes from focus minutes, so it cannot be toggled here.
    bool focusTick = false;
    std::function<void()> toggle;
};

/// What the menu reads; a missing part leaves its section out.
struct Sources
{
    /// The focus section, when the focus model exists.
    SessionController* controller = nullptr;
    QList<HabitRow> habits;
    /// The capture section, when the capture controller exists: shows the panel.
    std::function<void()> showCapture;
    CaptureShortcut shortcut = CaptureShortcuts::defaultShortcut;
    bool shortcutWorks = true;
    UpdateChecker* updates = nullptr;
};

/// What the menu's items do outside the models.
struct Actions
{
    /// Sets the page if it differs, then shows, raises and activates the main window.
    std::function<void(Page)> open;
    std::function<void()> showSettings;
    /// Sets the feedback flag.
    std::function<void()> showFeedback;
    /// The guarded quit.
    std::function<void()> quit;
};

MenuModel build(const Sources& sources, const Actions& actions);

/// The focus section for the controller's state, ending in "Open Focus".
QList<MenuModel::Entry> focusItems(SessionController& controller, const std::function<void(Page)>& open);

/// "24:13 left", "24:13 left · paused" or "24:13 left · paused, no activity".
QString status(const SessionController& controller);

/// The active habits on the logical day of the model's `now`; a toggle takes the day again when chosen and
/// ticks `full`. `calendar` is the habit calendar.
QList<HabitRow> habitRows(HabitsModel& habits, std::function<Calendar()> calendar);

} // namespace MenuBarContent

} // namespace wren
