#include "Scene.h"
#include "SceneRun.h"

#include "App/AppServices.h"
#include "Features/Setup/CaptureStep.h"
#include "Features/Setup/DoneStep.h"
#include "Features/Setup/FirstRunFooter.h"
#include "Features/Setup/FirstRunView.h"
#include "Features/Shared/ModelCheckBox.h"
#include "Features/Shared/SubmitLineEdit.h"
#include "Features/Shell/MainWindow.h"
#include "Models/AppModel.h"
#include "Models/SetupModel.h"
#include "Platform/Calendar/FileCalendarService.h"
#include "Platform/HotKeyBackend.h"
#include "Platform/LoginItem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>

namespace wren::scenes {

namespace {

FirstRunView* openSetupSheet(SceneRun& run, SetupStep step)
{
    SetupModel* setup = run.model().setup();
    if (!setup) {
        run.fail(QStringLiteral("no set-up model"));
        return nullptr;
    }
    setup->open(step);
    run.settle();
    auto* sheet = run.window().findChild<FirstRunView*>();
    if (!sheet)
        run.fail(QStringLiteral("no first-run sheet"));
    return sheet;
}

Scene setupStepScene(const char* name, SetupStep step)
{
    Scene scene;
    scene.name = QString::fromLatin1(name);
    scene.group = QStringLiteral("first-run");
    scene.act = [step](SceneRun& run) { openSetupSheet(run, step); };
    return scene;
}

/// Takes every grab, then answers as a desktop's shortcuts service does when another action holds the keys.
class TakenHotKeyBackend final : public QObject, public HotKeyBackend
{
public:
    bool grab(CaptureShortcut) override
    {
        QTimer::singleShot(0, this, [this] { notifyAnswered(HotKeyAnswer{HotKeyAnswer::State::taken, {}}); });
        return true;
    }
    void release() override {}
};

/// Opens the capture step and finds it; null (and the scene failed) when it does not show.
CaptureStep* openCaptureStep(SceneRun& run)
{
    if (openSetupSheet(run, SetupStep::capture) == nullptr)
        return nullptr;
    auto* step = run.window().findChild<CaptureStep*>();
    if (!step)
        run.fail(QStringLiteral("no capture step"));
    return step;
}

} // namespace

std::vector<Scene> setupScenes()
{
    std::vector<Scene> scenes;

    // A first launch: no data, so the sheet opens by itself.
    Scene welcome;
    welcome.name = QStringLiteral("first-run-welcome");
    welcome.group = QStringLiteral("first-run");
    welcome.emptyData = true;
    welcome.act = [](SceneRun& run) {
        if (!run.window().findChild<FirstRunView*>())
            run.fail(QStringLiteral("the sheet did not open on an empty data folder"));
    };
    scenes.push_back(welcome);

    scenes.push_back(setupStepScene("first-run-courses", SetupStep::courses));
    scenes.push_back(setupStepScene("first-run-calendars", SetupStep::calendars));

    Scene connect = setupStepScene("first-run-calendars-connect", SetupStep::calendars);
    connect.defaults[FileCalendarService::folderKey] = QString();
    scenes.push_back(connect);

    Scene denied = setupStepScene("first-run-calendars-denied", SetupStep::calendars);
    denied.defaults[FileCalendarService::folderKey] = QStringLiteral("/dev/null") /* there, but no folder */;
    scenes.push_back(denied);

    scenes.push_back(setupStepScene("first-run-habits", SetupStep::habits));
    scenes.push_back(setupStepScene("first-run-focus", SetupStep::focus));

    // The scenes' hot-key back-end grabs nothing outside X11, so how to bind the command shows under the key line.
    Scene capture = setupStepScene("first-run-capture", SetupStep::capture);
    capture.act = [](SceneRun& run) {
        CaptureStep* step = openCaptureStep(run);
        if (!step)
            return;
        step->field()->setText(QStringLiteral("essay draft by friday"));
        step->captureButton()->click();
        run.settle();
    };
    scenes.push_back(capture);

    // Alt+Space chosen: run with XDG_CURRENT_DESKTOP=GNOME and GSETTINGS_BACKEND=memory, GNOME's window menu holds it,
    // and the step offers the other shortcuts instead of saying to press it.
    Scene captureTaken = setupStepScene("first-run-capture-alt-space", SetupStep::capture);
    captureTaken.defaults[QStringLiteral("captureShortcut")] = QStringLiteral("optionSpace");
    scenes.push_back(captureTaken);

    // Plasma's shortcuts service answers that another action holds the keys: the key line stays, the warning says
    // why they do nothing, and the picker offers the others.
    Scene captureHeld = setupStepScene("first-run-capture-taken", SetupStep::capture);
    captureHeld.hotKeyBackend = [] { return std::make_unique<TakenHotKeyBackend>(); };
    scenes.push_back(captureHeld);

    // Return in a field of spaces: the store refuses it and the line says so as a warning, the text kept.
    Scene captureFailure = setupStepScene("first-run-capture-failure", SetupStep::capture);
    captureFailure.act = [](SceneRun& run) {
        CaptureStep* step = openCaptureStep(run);
        if (!step)
            return;
        step->field()->setText(QStringLiteral("   "));
        Q_EMIT step->field()->submitted();
        run.settle();
    };
    scenes.push_back(captureFailure);

    // A file where the autostart folder should be: the login item cannot be written.
    Scene done = setupStepScene("first-run-done-problem", SetupStep::done);
    done.act = [](SceneRun& run) {
        if (openSetupSheet(run, SetupStep::done) == nullptr)
            return;
        const QString folder = QFileInfo(run.model().services().loginItem->entryPath()).path();
        QDir().mkpath(QFileInfo(folder).path());
        QFile blocker(folder);
        if (!blocker.open(QIODevice::WriteOnly)) {
            run.fail(QStringLiteral("cannot block the autostart folder"));
            return;
        }
        blocker.close();
        auto* step = run.window().findChild<DoneStep*>();
        if (!step) {
            run.fail(QStringLiteral("no closing page"));
            return;
        }
        step->toggle()->click();
        run.settle();
    };
    scenes.push_back(done);

    // A first launch put off at the welcome page: Home offers the four open tasks.
    Scene card;
    card.name = QStringLiteral("home-setup-card");
    card.group = QStringLiteral("first-run");
    card.emptyData = true;
    card.act = [](SceneRun& run) {
        auto* sheet = run.window().findChild<FirstRunView*>();
        if (!sheet) {
            run.fail(QStringLiteral("the sheet did not open on an empty data folder"));
            return;
        }
        sheet->footer()->laterButton()->click();
        run.settle();
        run.find(QStringLiteral("setupCard"));
    };
    scenes.push_back(card);

    Scene narrowCard = card;
    narrowCard.name = QStringLiteral("home-setup-card-narrow");
    narrowCard.windowSize = QSize(760, 640);
    scenes.push_back(narrowCard);

    return scenes;
}

} // namespace wren::scenes
