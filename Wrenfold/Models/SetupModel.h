#pragma once

#include "Models/AppEnvironment.h"
#include "Models/FirstDeliveries.h"
#include "Models/QueryWatch.h"
#include "WrenCore/SetupChecklist.h"
#include "WrenCore/SetupStep.h"

#include <QObject>
#include <QPointer>

namespace wren {

class AppDatabase;
class CalendarModel;
class HabitsModel;
class LibraryModel;

/// The first run: whether the set-up sheet shows and at which step, whether anything was ever captured, whether
/// the home page's set-up card was closed, and the checklist of what is still to set up. Main thread only.
class SetupModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isShowing READ isShowing WRITE setShowing NOTIFY isShowingChanged)
    Q_PROPERTY(wren::SetupStep step READ step WRITE setStep NOTIFY stepChanged)
    Q_PROPERTY(bool hasCaptured READ hasCaptured NOTIFY hasCapturedChanged)
    Q_PROPERTY(bool cardDismissed READ cardDismissed WRITE setCardDismissed NOTIFY cardDismissedChanged)
    Q_PROPERTY(bool isLoaded READ isLoaded NOTIFY isLoadedChanged)

public:
    static const QString finishedKey;      // "setup.finished"
    static const QString cardDismissedKey; // "setup.cardDismissed"

    /// Reads the keys and starts the has-captured watch. Unless the set-up was finished, it also asks once, off
    /// the main thread, whether the database holds any data: the sheet opens when the answer is no, unless the
    /// sheet was opened or closed before the answer came. The database, the models and the environment's
    /// objects outlive this model.
    SetupModel(AppDatabase& database, LibraryModel& library, CalendarModel& calendar, HabitsModel& habits,
               AppEnvironment environment, QObject* parent = nullptr);
    ~SetupModel() override;

    bool isShowing() const { return m_isShowing; }
    SetupStep step() const { return m_step; }
    bool hasCaptured() const { return m_hasCaptured; }
    bool cardDismissed() const { return m_cardDismissed; }
    /// False until the launch's data check (when it is asked) and the has-captured watch have answered once.
    bool isLoaded() const { return m_firstDeliveries.isComplete(); }
    /// True while the launch's data check has been asked and not answered: until then the sheet may still open.
    bool isLaunchCheckPending() const { return m_launchCheckPending; }
    /// The models the set-up pages act on.
    LibraryModel& library() const { return m_library; }
    CalendarModel& calendar() const { return m_calendar; }
    HabitsModel& habits() const { return m_habits; }

    void setShowing(bool showing);
    void setStep(SetupStep step);
    /// Writes the key on every assignment, an equal value included.
    void setCardDismissed(bool dismissed);

    /// Built afresh from the library, calendar and habits models and `hasCaptured`.
    SetupChecklist checklist() const;

    /// Sets the step, then shows the sheet, also after the set-up was finished.
    void open(SetupStep step);
    /// The following step; at `done`, finishes.
    void next();
    /// The preceding step; nothing at `welcome`.
    void back();
    /// Records the set-up as finished, then hides the sheet; the step stays.
    void finish();

Q_SIGNALS:
    void isShowingChanged();
    void stepChanged();
    void hasCapturedChanged();
    void cardDismissedChanged();
    /// Once, when both first answers are in.
    void isLoadedChanged();
    /// Once, when the launch's data check has answered (or failed), after the sheet it opens is asked for.
    void launchCheckAnswered();

private:
    void setHasCaptured(bool hasCaptured);
    /// The launch's rule for a set-up never finished, unless the sheet was shown or hidden meanwhile; then the
    /// one-off check ends.
    void applyLaunchCheck(bool hasData);

    LibraryModel& m_library;
    CalendarModel& m_calendar;
    HabitsModel& m_habits;
    AppEnvironment m_environment;

    bool m_isShowing = false;
    SetupStep m_step = SetupStep::welcome;
    bool m_hasCaptured = false;
    bool m_cardDismissed = false;
    /// Someone assigned `isShowing` before the launch's data check answered: the answer changes nothing then.
    bool m_showingAssigned = false;
    bool m_launchCheckPending = false;
    FirstDeliveries m_firstDeliveries;
    QueryWatch m_launchCheck;
    QueryWatch m_watch;
};

} // namespace wren
