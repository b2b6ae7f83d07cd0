#include "App/SetupModel.h"

#include "App/AssignIfChanged.h"
#include "App/CalendarModel.h"
#include "App/HabitsModel.h"
#include "App/LibraryModel.h"
#include "WrenCore/UserDefaults.h"
#include "WrenStore/AppDatabase.h"
#include "WrenStore/Queries.h"

namespace wren {

const QString SetupModel::finishedKey = QStringLiteral("setup.finished");
const QString SetupModel::cardDismissedKey = QStringLiteral("setup.cardDismissed");

namespace {

bool readHasAnyData(AppDatabase& database)
{
    try {
        return database.writer().read([](Database& db) { return Queries::hasAnyData(db); });
    } catch (...) {
        // Unknown contents count as data: the sheet must not open over a database it could not read.
        return true;
    }
}

} // namespace

SetupModel::SetupModel(AppDatabase& database, LibraryModel& library, CalendarModel& calendar, HabitsModel& habits,
                       AppEnvironment environment, QObject* parent)
    : QObject(parent), m_library(library), m_calendar(calendar), m_habits(habits),
      m_environment(std::move(environment))
{
    m_cardDismissed = m_environment.defaults.boolValue(cardDismissedKey);
    const bool hasData = readHasAnyData(database);
    m_isShowing = SetupChecklist::opensAtLaunch(m_environment.defaults.boolValue(finishedKey), hasData);
    // A failing watch stays silent: the checklist keeps the last answer.
    m_watch = QueryWatch::start<bool, SetupModel>(
        database, this, [](Database& db) { return Queries::hasCaptures(db); },
        [](SetupModel& model, bool value) { model.setHasCaptured(value); });
}

SetupModel::~SetupModel() = default;

void SetupModel::setShowing(bool showing)
{
    if (assignIfChanged(m_isShowing, showing))
        Q_EMIT isShowingChanged();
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
