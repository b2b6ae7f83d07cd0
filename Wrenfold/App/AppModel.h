#pragma once

#include "App/Page.h"
#include "Platform/AppPaths.h"
#include "Platform/CaptureShortcut.h"
#include "WrenCore/Diagnostics.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace wren {

class AppDatabase;
class ArtEnvironment;
class CalendarModel;
class CaptureController;
class DataModel;
class FocusModel;
class GlobalHotKey;
class HabitsModel;
class LibraryModel;
class SetupModel;
class UpdateChecker;
struct AppServices;

/// The composition root: opens the database (or keeps why it could not), runs the start-up clean-ups, builds the
/// six feature models in their order, the quick-capture controller and the global hot key, and holds the state
/// the whole window shares. One per process; main thread only.
class AppModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(wren::Page page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(bool showingFeedback READ showingFeedback WRITE setShowingFeedback NOTIFY showingFeedbackChanged)
    Q_PROPERTY(wren::CaptureShortcut captureShortcut READ captureShortcut WRITE setCaptureShortcut NOTIFY
                   captureShortcutChanged)
    Q_PROPERTY(bool shortcutWorks READ shortcutWorks NOTIFY shortcutWorksChanged)

public:
    /// "captureShortcut" in the user defaults.
    static const QString captureShortcutKey;

    /// Everything happens here, synchronously: the first window waits for it. `services` outlives the model.
    AppModel(AppPaths paths, std::unique_ptr<UpdateChecker> updates, AppServices& services,
             QObject* parent = nullptr);
    ~AppModel() override;

    const AppPaths& paths() const { return m_paths; }
    AppServices& services() const { return m_services; }
    UpdateChecker& updates() const { return *m_updates; }

    /// The open database, or null when opening failed.
    AppDatabase* database() const { return m_database.get(); }
    /// Why the database could not be opened (the data-problem screen's text); empty when it is open.
    const std::optional<QString>& databaseFailure() const { return m_databaseFailure; }

    // The six feature models: all present, or all null when the database failed.
    LibraryModel* library() const { return m_library.get(); }
    CalendarModel* calendar() const { return m_calendar.get(); }
    FocusModel* focus() const { return m_focus.get(); }
    HabitsModel* habits() const { return m_habits.get(); }
    DataModel* data() const { return m_data.get(); }
    SetupModel* setup() const { return m_setup.get(); }
    /// Present exactly when the library model is.
    CaptureController* capture() const { return m_capture.get(); }

    Page page() const { return m_page; }
    void setPage(Page page);
    bool showingFeedback() const { return m_showingFeedback; }
    void setShowingFeedback(bool showing);
    CaptureShortcut captureShortcut() const { return m_captureShortcut; }
    /// Every assignment, an equal one too, stores the raw value and registers the hot key again.
    void setCaptureShortcut(CaptureShortcut shortcut);
    bool shortcutWorks() const { return m_shortcutWorks; }

    /// The root of the art's environment (reduce motion, window visibility, weather), following the desktop's
    /// reduce-motion setting; present even when the database failed. Page factories hand it to their art.
    ArtEnvironment& artEnvironment() const { return *m_artEnvironment; }

    /// The report the feedback form attaches.
    Diagnostics diagnostics() const;

Q_SIGNALS:
    void pageChanged();
    void showingFeedbackChanged();
    void captureShortcutChanged();
    void shortcutWorksChanged();

private:
    void registerShortcut();

    AppPaths m_paths;
    std::unique_ptr<UpdateChecker> m_updates;
    AppServices& m_services;
    std::unique_ptr<ArtEnvironment> m_artEnvironment;
    std::unique_ptr<AppDatabase> m_database;
    std::optional<QString> m_databaseFailure;
    std::unique_ptr<LibraryModel> m_library;
    std::unique_ptr<CalendarModel> m_calendar;
    std::unique_ptr<FocusModel> m_focus;
    std::unique_ptr<HabitsModel> m_habits;
    std::unique_ptr<DataModel> m_data;
    std::unique_ptr<SetupModel> m_setup;
    std::unique_ptr<CaptureController> m_capture;
    std::unique_ptr<GlobalHotKey> m_hotKey;
    Page m_page = Page::Home;
    bool m_showingFeedback = false;
    CaptureShortcut m_captureShortcut = CaptureShortcut::optionSpace;
    bool m_shortcutWorks = true;
};

} // namespace wren
