#include "Scene.h"
#include "SceneRun.h"

#include "Features/Capture/CaptureDraft.h"
#include "Features/Capture/CapturePanel.h"
#include "Features/Capture/CaptureView.h"
#include "Models/AppEnvironment.h"
#include "Models/AppModel.h"
#include "Models/LibraryModel.h"

#include <QVBoxLayout>

namespace wren::scenes {

namespace {

/// The quick-capture box over the sample semester, as its panel shows it (600 × 180, on an opaque window: the
/// pictures have no compositor to show through), with `text` typed and `kind` chosen.
Scene captureScene(const char* name, QString text, Item::Kind kind)
{
    Scene scene;
    scene.name = QString::fromLatin1(name);
    scene.group = QStringLiteral("capture");
    scene.act = [text = std::move(text), kind](SceneRun& run) {
        LibraryModel* library = run.model().library();
        if (!library) {
            run.fail(QStringLiteral("no library model"));
            return;
        }
        run.waitUntil([library] { return !library->activeGroups().isEmpty(); });
        auto box = std::make_unique<QWidget>();
        box->setFixedSize(CapturePanel::width, CapturePanel::height);
        auto* draft = new CaptureDraft(box.get());
        const AppEnvironment& environment = run.model().environment();
        auto* view = new CaptureView(*draft, *library, environment.clock, environment.currentCalendar, box.get());
        view->setComposited(false);
        auto* layout = new QVBoxLayout(box.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view);
        draft->setKind(kind);
        draft->setText(text);
        run.setSubject(std::move(box));
    };
    return scene;
}

} // namespace

std::vector<Scene> captureScenes()
{
    return {
        captureScene("capture-panel", QStringLiteral("essay draft by friday"), Item::Kind::task),
        // A long line: the title gives way, the course, due day and priority stay whole.
        captureScene("capture-panel-long",
                     QStringLiteral("!CS220 read the whole textbook chapter on functional and logic programming and "
                                    "do every exercise by friday"),
                     Item::Kind::assignment),
    };
}

} // namespace wren::scenes
