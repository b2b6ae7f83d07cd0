#pragma once

#include "Models/Page.h"
#include "Platform/AppPaths.h"
#include "Platform/CaptureShortcut.h"
#include "Platform/HotKeyBackend.h"
#include "WrenCore/Diagnostics.h"
#include "WrenStore/PageCheck.h"

#include <QFuture>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

namespace wren {

class AppDatabase;
class ArtEnvironment;
class CalendarModel;
class CaptureControl;
class DataModel;
class DataRescue;
class FocusModel;
class GlobalHotKey;
class HabitsModel;
class LibraryModel;
class SetupModel;
class UpdateChecker;
struct AppEnvironment;
struct ModelServices;

/// The composition root: opens the database (or keeps why it could not), builds the six feature models in their
/// order, the quick-capture controller and the global hot key, lets the data in and runs the start-up clean-ups
/// once the window has painted, and holds the state the whole window shares. One per process; main thread only.
class AppModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(wren::Page page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(bool showingFeedback READ showingFeedback WRITE setShowingFeedback NOTIFY showingFeedbackChanged)
    Q_PROPERTY(wren::CaptureShortcut captureShortcut READ captureShortcut WRITE setCaptureShortcut NOTIFY
                   captureShortcutChanged)
    Q_PROPERTY(bool shortcutWorks READ shortcutWorks NOTIFY shortcutWorksChanged)
    Q_PROPERTY(bool isDataReady READ isDataReady NOTIFY isDataReadyChanged)

public:
    /// "captureShortcut" in the user defaults.
    static const QString captureShortcutKey;

    /// Opens the database and builds everything, synchronously; nothing here reads the data itself: the models
    /// register their observations, which fetch once `finishLaunch()` lets them. `services` outlives the model.
    AppModel(AppPaths paths, std::unique_ptr<UpdateChecker> updates, ModelServices& services,
             QObject* parent = nullptr);
    /// Stops the walk over the file's pages when it still runs, then waits for it and for the start-up clean-ups.
    ~AppModel() override;

    /// What waits for the main window's first paint, so that nothing the size of the student's data delays it:
    /// off the main thread, on the database's writer, the launch's two writes run in this order: the purge of
    /// items deleted more than 30 days ago, and turning stored captures without an item into items; their failures
    /// are dropped (the next launch tries again). The observations of what they cannot change fetch meanwhile;
    /// those of items and captures fetch their first values after them, so the views never show what the purge
    /// removes. Then what an interrupted backup or restore left in the data and backups folders goes. The
    /// application calls this right after the first paint. Only the first call does anything; every call returns
    /// the future of this work, already finished when the database did not open.
    /// Beside it, on a thread of its own, the walk over the file's pages looks for damage (AppDatabase::checkPages);
    /// the writes of those moments, the clean-ups' too, wait for its answer. When it finds damage the launch ends
    /// as a damaged file found at the open does: `databaseFailed` tells the views to let go of the models, then the
    /// models, the capture controller, the hot key and the database go, and the data-problem screen stays.
    QFuture<void> finishLaunch();
    /// Looks, on the clean-ups' thread, whether `finishLaunch` will find anything to purge or to turn into items:
    /// a read of every item. The application calls this as it shows the window, so the look-up runs beside the
    /// window's layout and first paint, and after the paint the item lists wait only for clean-ups that have work;
    /// `finishLaunch` calls it when nothing did before. Only the first call does anything.
    void prepareLaunch();

    const AppPaths& paths() const { return m_paths; }
    ModelServices& services() const { return m_services; }
    /// The clock, timers, calendars and settings every view reads.
    AppEnvironment& environment() const;
    UpdateChecker& updates() const { return *m_updates; }

    /// The open database, or null when opening failed.
    AppDatabase* database() const { return m_database.get(); }
    /// Why the database could not be opened (the data-problem screen's text); empty when it is open.
    const std::optional<QString>& databaseFailure() const { return m_databaseFailure; }
    /// The way to restore a backup over the data file, present only when the file is damaged.
    DataRescue* dataRescue() const { return m_rescue.get(); }

    // The six feature models: all present, or all null when the database failed.
    LibraryModel* library() const { return m_library.get(); }
    CalendarModel* calendar() const { return m_calendar.get(); }
    FocusModel* focus() const { return m_focus.get(); }
    HabitsModel* habits() const { return m_habits.get(); }
    DataModel* data() const { return m_data.get(); }
    SetupModel* setup() const { return m_setup.get(); }
    /// Present exactly when the library model is.
    CaptureControl* capture() const { return m_capture.get(); }

    Page page() const { return m_page; }
    void setPage(Page page);
    bool showingFeedback() const { return m_showingFeedback; }
    void setShowingFeedback(bool showing);
    CaptureShortcut captureShortcut() const { return m_captureShortcut; }
    /// Every assignment, an equal one too, stores the raw value and registers the hot key again.
    void setCaptureShortcut(CaptureShortcut shortcut);
    bool shortcutWorks() const { return m_shortcutWorks; }
    /// The desktop's later word on the shortcut where it answers later (the shortcuts portal on Wayland): bound
    /// (to which keys), refused, or no shortcuts service at all; nothing before, and where the answer is at once.
    /// Changes come with `shortcutWorksChanged`.
    const std::optional<HotKeyAnswer>& shortcutAnswer() const { return m_shortcutAnswer; }
    /// Shows the capture panel, or hides it when shown: the hot key and `wrenfold --capture` do this.
    void toggleCapture();
    /// True once every model the start page shows (library, calendar, focus, habits, set-up) has delivered its
    /// first data; at once when the database did not open.
    bool isDataReady() const { return m_dataReady; }

    /// The root of the art's environment (reduce motion, window visibility, weather), following the desktop's
    /// reduce-motion setting; present even when the database failed. Page factories hand it to their art.
    ArtEnvironment& artEnvironment() const { return *m_artEnvironment; }

    /// The report the feedback form attaches.
    Diagnostics diagnostics() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    void pageChanged();
    void showingFeedbackChanged();
    void captureShortcutChanged();
    void shortcutWorksChanged();
    /// Once, when `isDataReady` turns true.
    void isDataReadyChanged();
    /// Once, when the walk over the pages found the open file damaged, or damage showed later (a read, a fetch
    /// or a write met it, or a backup's copy failed its walk; AppDatabase::setOnDamage): `databaseFailure` holds
    /// the data-problem screen's text and `dataRescue` the way back. Whatever holds a feature model, the capture controller or the
    /// database lets go of it here, in the call: they are destroyed right after it, and `database()` and the
    /// models' getters then answer null.
    void databaseFailed();

private:
    void registerShortcut();
    void pagesChecked(PageCheck::Answer answer);
    /// The file showed damage, at the walk or later: the views let go, the models and the database go.
    void dataDamaged();
    void watchFirstData();
    void checkDataReady();

    AppPaths m_paths;
    std::unique_ptr<UpdateChecker> m_updates;
    ModelServices& m_services;
    /// A child of this model, made by the root's maker.
    ArtEnvironment* m_artEnvironment = nullptr;
    std::unique_ptr<AppDatabase> m_database;
    /// Who hears damage met on the database's threads; emptied as the model goes.
    struct DamageListener
    {
        std::mutex mutex;
        AppModel* model = nullptr;
    };
    std::shared_ptr<DamageListener> m_damageListener;
    std::optional<QString> m_databaseFailure;
    std::unique_ptr<DataRescue> m_rescue;
    std::unique_ptr<LibraryModel> m_library;
    std::unique_ptr<CalendarModel> m_calendar;
    std::unique_ptr<FocusModel> m_focus;
    std::unique_ptr<HabitsModel> m_habits;
    std::unique_ptr<DataModel> m_data;
    std::unique_ptr<SetupModel> m_setup;
    std::unique_ptr<CaptureControl> m_capture;
    std::unique_ptr<GlobalHotKey> m_hotKey;
    Page m_page = Page::Home;
    bool m_showingFeedback = false;
    CaptureShortcut m_captureShortcut = CaptureShortcuts::defaultShortcut;
    bool m_shortcutWorks = true;
    std::optional<HotKeyAnswer> m_shortcutAnswer;
    bool m_dataReady = false;
    /// Damage showed while the capture box was open: the switch waits until it is closed.
    bool m_switchWaitsForPanel = false;
    std::optional<QFuture<void>> m_cleanUps;
    /// What the launch's clean-ups have to do, looked up as the window shows; each true until known.
    struct CleanUpWork
    {
        std::atomic<bool> purge{true};
        std::atomic<bool> captures{true};
    };
    std::shared_ptr<CleanUpWork> m_cleanUpWork = std::make_shared<CleanUpWork>();
    bool m_lookedUp = false;
    /// The walk's thread, and the clean-ups' thread. Declared last, so they finish before anything they read or
    /// write through goes away.
    QThreadPool m_checkThread;
    QThreadPool m_cleanUpThread;
};

} // namespace wren
