#pragma once

#include "Features/Focus/Sound/PlayerProblem.h"

#include <QDateTime>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace wren {
class HotKeyBackend;
}

namespace wren::scenes {

class SceneRun;

/// One picture of the app: how the world is set up, and what is done once the main window shows. Anything not
/// set takes the defaults every scene shares (see SceneHost).
struct Scene
{
    /// The file name's stem: "<name>-light.png" and "<name>-dark.png".
    QString name;
    /// Scenes of one group share a contact sheet, "<group>-sheet.png".
    QString group;
    QSize windowSize{1000, 720};
    /// The wall clock; invalid for Wed 12 Mar 2025 10:00 in Europe/Berlin.
    QDateTime now;
    QString locale = QStringLiteral("en_GB");
    /// Seconds since the last input, as the idle rule reads them.
    double idleSeconds = 0;
    /// Settings written before the app starts.
    std::map<QString, QVariant> defaults;
    /// A database file that does not open, so the app starts without its feature models.
    bool brokenDatabase = false;
    /// With `brokenDatabase`: a daily backup of the good data made before the file breaks.
    bool dailyBackupFirst = false;
    /// No sample semester: the app starts over an empty data folder, as on a first launch.
    bool emptyData = false;
    /// What the player app answers each start or resume of the session's music with; none: no app plays, and
    /// none says anything.
    std::optional<PlayerProblem> playerProblem;
    /// The capture key's back-end; null for one that refuses every grab.
    std::function<std::unique_ptr<HotKeyBackend>()> hotKeyBackend;
    /// Drives the app: picks the page, changes models, clicks by object name, opens popups.
    std::function<void(SceneRun&)> act;
    /// The beginnings of the warnings this scene makes the app log on purpose (what it shows is a problem the
    /// app also logs); any other warning fails it.
    QStringList expectedWarnings;
};

/// The scenes of the focus screens.
std::vector<Scene> focusScenes();
/// The scenes of the tree shop.
std::vector<Scene> shopScenes();
/// The scenes of the habits page and its editor.
std::vector<Scene> habitsScenes();
/// The scenes of the statistics tab.
std::vector<Scene> statsScenes();
/// The scenes of the settings window.
std::vector<Scene> settingsScenes();
/// The scenes of the trophy room.
std::vector<Scene> trophyScenes();
/// The scenes of the home page, wide and narrow.
std::vector<Scene> homeScenes();
/// The scenes of a running session and its result.
std::vector<Scene> sessionScenes();
/// The settings window's Sound and Data tabs and the feedback form.
std::vector<Scene> soundDataScenes();
/// The scenes of the tasks page, its item editor and Recently Deleted.
std::vector<Scene> tasksScenes();
/// The scenes of the courses page and its editor.
std::vector<Scene> coursesScenes();
/// The scenes of the calendar page and its chooser.
std::vector<Scene> calendarScenes();
/// The first-run set-up sheet and the home page's set-up card.
std::vector<Scene> setupScenes();
/// The quick-capture box with a short and a long line typed.
std::vector<Scene> captureScenes();

} // namespace wren::scenes
