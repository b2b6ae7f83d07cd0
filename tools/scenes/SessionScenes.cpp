/*
 * Builds the scenes of a focus session, from running and paused to its result. Each scene puts a
 * timer state, as JSON, into the defaults the app starts with, and its action then opens the Focus
 * page and may push the session further through the controller or by clicks. Start and end times
 * are offsets from one fixed moment, so the stored states agree with the scene's clock.
 */
#include "Scene.h"
#include "SceneHost.h"
#include "SceneRun.h"

#include "Features/Focus/Art/ArtTime.h"
#include "Features/Focus/ArtWidgets/ArtEnvironment.h"
#include "Models/AppModel.h"
#include "Models/FocusModel.h"
#include "WrenCore/Focus/SessionController.h"
#include "WrenCore/Focus/TimerState.h"
#include "WrenCore/Focus/UserDefaultsTimerStateStore.h"

#include <QUuid>

namespace wren::scenes {

namespace {

// Reads the hosts' default clock, not the machine's. A scene that set its own clock would no
// longer match the times derived from this.
Instant sessionSceneNow()
{
    return Instant::fromDateTime(SceneHost::defaultNow());
}

/// A 25-minute oak session that started ten minutes before the scene's moment.
PlannedSession sessionScenePlan(TreeSpecies species = TreeSpecies::oak, double minutes = 25)
{
    // The id is constant, so each run stores the same plan. With the defaults the length is 25 *
    // 60 = 1500 seconds, counted from 600 seconds before the scene's moment.
    return PlannedSession(QUuid(QStringLiteral("{6b1f5a43-3c1e-4f7e-9a51-2f0c9d3e8b10}")),
                          Instant(sessionSceneNow().unixSeconds() - 600), minutes * 60, species);
}

// Makes a scene that starts from `state`. `drive` is for what has to happen in the live
// controller; it runs once the Focus page has opened and may be left empty.
Scene sessionScene(const QString& name, const TimerState& state, std::function<void(SessionController&)> drive = {})
{
    Scene scene;
    scene.name = name;
    scene.group = QStringLiteral("session");
    // A state that cannot be written as JSON is stored as an empty value, not reported here.
    scene.defaults = {{QString(UserDefaultsTimerStateStore::stateKey), QVariant(state.toJson().value_or(QByteArray()))}};
    scene.act = [drive](SceneRun& run) {
        run.model().setPage(Page::Focus);
        run.settle();
        // An empty std::function tests false, and calling it would throw.
        if (drive)
            drive(run.model().focus()->controller());
        run.settle();
    };
    return scene;
}

/// `scene` with the keyboard on the widget named `objectName`, reached as Tab reaches it (its focus ring shows).
Scene keyboardOn(Scene scene, const QString& name, const QString& objectName)
{
    // `scene` is a copy, so the caller's own keeps its name and action.
    scene.name = name;
    // The capture copies the old action before the assignment replaces it, so the new action wraps
    // the old one and does not call itself.
    scene.act = [act = scene.act, objectName](SceneRun& run) {
        act(run);
        // The inner action runs first because the widget must be visible by now; otherwise find()
        // records a failure and the focus stays where it was.
        if (QWidget* widget = run.find(objectName)) {
            // A widget has the keyboard focus only while its window is the active one.
            widget->activateWindow();
            // As after a Tab key: styles ring the focus only once the keyboard moved it.
            widget->window()->setAttribute(Qt::WA_KeyboardFocusChange);
            widget->setFocus(Qt::TabFocusReason);
            run.settle();
        }
    };
    return scene;
}

} // namespace

std::vector<Scene> sessionScenes()
{
    const Instant now = sessionSceneNow();
    // The end matches the plan: 600 seconds gone of 1500 leave 900, or 15 minutes.
    const TimerState running = TimerState::running(sessionScenePlan(), Instant(now.unixSeconds() + 900));
    std::vector<Scene> scenes;

    scenes.push_back(sessionScene(QStringLiteral("session-running"), running));
    // Starts as the running scene does; reporting another app in front, with the page already
    // open, is what changes it.
    scenes.push_back(sessionScene(QStringLiteral("session-grace"), running, [](SessionController& controller) {
        controller.frontmostAppChanged(QStringLiteral("org.example.Game"));
    }));
    // The same 900 seconds are left as in the running scene, but held in a paused state with no
    // end time.
    Scene idle = sessionScene(QStringLiteral("session-idle-paused"), TimerState::paused(sessionScenePlan(), 900));
    // Added beside the timer state that sessionScene() stored, which assigning a new set of
    // defaults would lose.
    idle.defaults[QString(UserDefaultsTimerStateStore::idlePausedKey)] = QVariant(true);
    idle.idleSeconds = 3600;
    scenes.push_back(idle);
    // Pauses through the controller, where the scene above starts from a stored pause.
    scenes.push_back(sessionScene(QStringLiteral("session-paused"), running,
                                  [](SessionController& controller) { controller.pause(); }));

    Scene giveUp = sessionScene(QStringLiteral("session-give-up"), running);
    // Replaces the action from sessionScene(), so it has to open the Focus page itself. It settles
    // before the click because click() finds visible widgets only.
    giveUp.act = [](SceneRun& run) {
        run.model().setPage(Page::Focus);
        run.settle();
        run.click(QStringLiteral("giveUp"));
    };
    scenes.push_back(giveUp);
    Scene sound = sessionScene(QStringLiteral("sound-popover"), running);
    sound.act = [](SceneRun& run) {
        run.model().setPage(Page::Focus);
        run.settle();
        run.click(QStringLiteral("soundButton"));
    };
    scenes.push_back(sound);
    // Background sound on, and no audio output to play it on (the scenes have none).
    Scene noOutput = sound;
    // The copy brings along the action that clicks the sound button, so only the name, defaults
    // and expected warning differ.
    noOutput.name = QStringLiteral("sound-no-output");
    noOutput.defaults[QStringLiteral("music.enabled")] = true;
    noOutput.expectedWarnings = {QStringLiteral("Could not start audio: no audio output")};
    scenes.push_back(noOutput);
    // The session's playlist asked for, and the player app that should play it has quit.
    Scene playerProblem = sound;
    // Copied from `sound`, not from `noOutput`, so it expects no audio warning and has to turn the
    // music on again.
    playerProblem.name = QStringLiteral("sound-player-problem");
    playerProblem.defaults[QStringLiteral("music.enabled")] = true;
    playerProblem.defaults[QStringLiteral("music.source")] = QStringLiteral("appleMusic");
    playerProblem.defaults[QStringLiteral("music.appleMusicPlaylist")] = QStringLiteral("Focus");
    playerProblem.playerProblem = PlayerProblem::failed(QStringLiteral("Rhythmbox"));
    scenes.push_back(playerProblem);
    // Heavy rain and snow, their drops held at the scene's moment (motion is reduced).
    const auto weatherScene = [&](const QString& name, WeatherKind kind) {
        Scene scene = sessionScene(name, running);
        // The action runs after this function has returned, so it holds copies of `kind` and
        // `now`; the outer lambda may capture by reference because it is called only here.
        scene.act = [kind, now](SceneRun& run) {
            WeatherState weather;
            weather.kind = kind;
            weather.intensity = 1;
            weather.cloudCover = 0.9;
            ArtEnvironment& environment = run.model().artEnvironment();
            environment.setWeather(weather);
            // Derived from the same moment as the session's times, and set before the Focus page
            // is opened.
            environment.setWeatherFixedTime(ArtTime::t(now));
            run.model().setPage(Page::Focus);
            run.settle();
        };
        return scene;
    };
    scenes.push_back(weatherScene(QStringLiteral("session-running-rain"), WeatherKind::heavyRain));
    scenes.push_back(weatherScene(QStringLiteral("session-running-snow"), WeatherKind::snow));
    // The keyboard on the buttons that take their own Space and Return.
    const Scene runningScene = sessionScene(QStringLiteral("session-running"), running);
    // The name `runningScene` carries is replaced in both copies, so it does not appear in the
    // list a second time.
    scenes.push_back(keyboardOn(runningScene, QStringLiteral("session-keyboard-give-up"), QStringLiteral("giveUp")));
    scenes.push_back(keyboardOn(runningScene, QStringLiteral("session-keyboard-sound"), QStringLiteral("soundButton")));
    Scene narrow = sessionScene(QStringLiteral("session-running-narrow"), running);
    narrow.windowSize = QSize(760, 640);
    scenes.push_back(narrow);

    // One minute before the scene's moment, shared by the results below.
    const Instant ended(now.unixSeconds() - 60);
    scenes.push_back(sessionScene(QStringLiteral("result-completed"), TimerState::completed(sessionScenePlan(), ended)));
    // The length is given in minutes: 60 becomes 3600 seconds in the plan.
    scenes.push_back(sessionScene(QStringLiteral("result-elder"),
                                  TimerState::completed(sessionScenePlan(TreeSpecies::elder, 60), ended)));
    // This result and the next differ only in the failure reason, so any difference between their
    // pictures comes from it.
    scenes.push_back(sessionScene(QStringLiteral("result-gave-up"),
                                  TimerState::failed(sessionScenePlan(), ended, 840, FailureReason::gaveUp)));
    scenes.push_back(sessionScene(QStringLiteral("result-left-apps"),
                                  TimerState::failed(sessionScenePlan(), ended, 840, FailureReason::leftAllowedApps)));
    // Return ends the result from wherever the keyboard came: it rests on the button.
    scenes.push_back(keyboardOn(sessionScene(QStringLiteral("result-gave-up"),
                                             TimerState::failed(sessionScenePlan(), ended, 840, FailureReason::gaveUp)),
                                QStringLiteral("result-keyboard-try-again"), QStringLiteral("resultDone")));
    // The button has the same object name after a completed session as after a failed one.
    scenes.push_back(keyboardOn(sessionScene(QStringLiteral("result-completed"),
                                             TimerState::completed(sessionScenePlan(), ended)),
                                QStringLiteral("result-keyboard-done"), QStringLiteral("resultDone")));
    Scene resultNarrow = sessionScene(QStringLiteral("result-completed-narrow"), TimerState::completed(sessionScenePlan(), ended));
    resultNarrow.windowSize = QSize(760, 640);
    scenes.push_back(resultNarrow);
    return scenes;
}

} // namespace wren::scenes
