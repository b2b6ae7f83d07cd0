#include "Models/SetupModel.h"

#include "Models/AssignIfChanged.h"
#include "Models/CalendarModel.h"
#include "Models/HabitsModel.h"
#include "Models/LibraryModel.h"
#include "WrenCore/UserDefaults.h"
#include "WrenStore/AppDatabase.h"
#include "WrenStore/Queries.h"

namespace wren {

const QString SetupModel::finishedKey = QStringLiteral("setup.finished");
const QString SetupModel::cardDismissedKey = QStringLiteral("setup.cardDismissed");

SetupModel::SetupModel(AppDatabase& database, LibraryModel& library, CalendarModel& calendar, HabitsModel& habits,
                       AppEnvironment environment, QObject* parent)
    : QObject(parent), m_library(library), m_calendar(calendar), m_habits(habits),
      m_environment(std::move(environment))
{
    m_cardDismissed = m_environment.defaults.boolValue(cardDismissedKey);
    m_firstDeliveries.onComplete = [this] { Q_EMIT isLoadedChanged(); };
    // The sheet opens by itself only before the set-up was ever finished; then it depends on the data, read off
    // the main thread so the window paints first. A failed read counts as data: the sheet must not open over a
    // database that could not be read.
    if (!m_environment.defaults.boolValue(finishedKey)) {
        m_launchCheckPending = true;
        m_launchCheck = QueryWatch::start<bool, SetupModel>(
            database, this, &Queries::hasAnyData,
            [](SetupModel& model, bool hasData) { model.applyLaunchCheck(hasData); }, {},
            [this, delivered = m_firstDeliveries.expect()] {
                m_launchCheckPending = false;
                Q_EMIT launchCheckAnswered();
                delivered();
            });
    }
    // A failing watch stays silent: the checklist keeps the last answer.
    m_watch = QueryWatch::start<bool, SetupModel>(
        database, this, [](Database& db) { return Queries::hasCaptures(db); },
        [](SetupModel& model, bool value) { model.setHasCaptured(value); }, {}, m_firstDeliveries.expect());
}

SetupModel::~SetupModel() = default;

void SetupModel::setShowing(bool showing)
{
    m_showingAssigned = true;
    if (assignIfChanged(m_isShowing, showing))
        Q_EMIT isShowingChanged();
}

void SetupModel::applyLaunchCheck(bool hasData)
{
    // Asked once: later commits to the tables it read must not fetch again. Ending the watch inside its own
    // delivery is safe: the delivery under way keeps what it runs alive until it returns.
    m_launchCheck = QueryWatch();
    if (!m_showingAssigned && SetupChecklist::opensAtLaunch(false, hasData))
        setShowing(true);
}

void SetupModel::setStep(SetupStep step)
{
    if (assignIfChanged(m_step, step))
        Q_EMIT stepChanged();
}

void SetupModel::setHasCaptured(bool hasCaptured)
{
    if (assignIfChanged(m_hasCaptured, hasCaptured))
        Q_EMIT hasCapturedChanged();
}

void SetupModel::setCardDismissed(bool dismissed)
{
    m_environment.defaults.set(cardDismissedKey, dismissed);
    if (assignIfChanged(m_cardDismissed, dismissed))
        Q_EMIT cardDismissedChanged();
}

SetupChecklist SetupModel::checklist() const
{
    return SetupChecklist(!m_library.activeGroups().isEmpty(), m_calendar.access() == CalendarAccess::granted,
                          !m_calendar.lectureIDs().isEmpty(), m_hasCaptured, !m_habits.habits().isEmpty());
}

void SetupModel::open(SetupStep step)
{
    setStep(step);
    setShowing(true);
}

void SetupModel::next()
{
    if (const std::optional<SetupStep> following = nextStep(m_step))
        setStep(*following);
    else
        finish();
}

void SetupModel::back()
{
    if (const std::optional<SetupStep> preceding = previousStep(m_step))
        setStep(*preceding);
}

void SetupModel::finish()
{
    m_environment.defaults.set(finishedKey, true);
    setShowing(false);
}

} // namespace wren
