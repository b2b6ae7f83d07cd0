/*
 * Converts a timer state to its stored JSON and back, and gives access to its name and session.
 * Writing visits the variant and adds the members of the alternative it holds; reading finds the
 * case name first, then rebuilds the state member by member. The reading helpers answer nullopt
 * for a member they cannot use, and their callers pass that on, so one bad member rejects the
 * whole document. Both directions share the key constants and the names from toString, so changing
 * one of these texts makes states stored earlier unreadable.
 */
#include "WrenCore/Focus/TimerState.h"

#include "WrenCore/TextRules.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <array>
#include <cmath>
#include <ostream>

namespace wren {

// kind() casts the variant's index.
static_assert(std::is_same_v<std::variant_alternative_t<int(TimerState::Kind::Idle), TimerState::Value>,
                             TimerState::Idle>);
// The first and last alternatives are pinned here; Running, Paused and Completed between them have
// to be kept in the same order by hand in both the enum and the variant.
static_assert(std::is_same_v<std::variant_alternative_t<int(TimerState::Kind::Failed), TimerState::Value>,
                             TimerState::Failed>);

namespace {

// Member names of the stored form. "_0" is the unlabeled session of every case but idle.
const QString sessionKey = QStringLiteral("_0");
const QString idKey = QStringLiteral("id");
const QString startDateKey = QStringLiteral("startDate");
const QString durationKey = QStringLiteral("duration");
const QString speciesKey = QStringLiteral("species");
const QString groupKey = QStringLiteral("groupID");
const QString endDateKey = QStringLiteral("endDate");
const QString remainingKey = QStringLiteral("remaining");
const QString completedAtKey = QStringLiteral("completedAt");
const QString failedAtKey = QStringLiteral("failedAt");
const QString reasonKey = QStringLiteral("reason");

// Nothing the program writes comes near ten billion seconds (about 317 years); a larger or non-finite number
// in a stored state is damage, and would later reach double-to-integer conversions (coins, countdown, labels).
constexpr double maximumMagnitude = 1e10;

bool isStorable(double value)
{
    return std::isfinite(value);
}

// Covers the session's two numbers; its other members are stored as text and cannot turn into null
// this way.
bool sessionIsStorable(const PlannedSession& session)
{
    return isStorable(session.startDate().referenceSeconds()) && isStorable(session.duration());
}

QJsonObject sessionToJson(const PlannedSession& session)
{
    QJsonObject object{
        {idKey, TextRules::uuidText(session.id())},
        {startDateKey, session.startDate().referenceSeconds()},
        {durationKey, session.duration()},
        {speciesKey, toString(session.species())},
    };
    // Without a group the member is left out altogether, which readSession takes as no group.
    if (session.groupID())
        object.insert(groupKey, TextRules::uuidText(*session.groupID()));
    return object;
}

/// A number member: present, a JSON number, finite and within the bound.
std::optional<double> readNumber(const QJsonObject& object, const QString& key)
{
    // A missing key gives an undefined value, which is not a double, so absence, null and text
    // such as "600" are all refused by the one test below.
    const QJsonValue value = object.value(key);
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // Size is judged but not sign: 1e10 and -1e10 both pass, 1.1e10 does not.
    if (!std::isfinite(number) || std::fabs(number) > maximumMagnitude)
        return std::nullopt;
    return number;
}

std::optional<Instant> readDate(const QJsonObject& object, const QString& key)
{
    const std::optional<double> seconds = readNumber(object, key);
    if (!seconds)
        return std::nullopt;
    return Instant::fromReferenceSeconds(*seconds);
}

std::optional<QUuid> readUuid(const QJsonValue& value)
{
    if (!value.isString())
        return std::nullopt;
    return TextRules::parseUuid(value.toString());
}

// The id, start date and duration are required, while species and group have fallbacks, so a state
// stored without those two still reads.
std::optional<PlannedSession> readSession(const QJsonObject& caseObject)
{
    const QJsonValue sessionValue = caseObject.value(sessionKey);
    if (!sessionValue.isObject())
        return std::nullopt;
    const QJsonObject object = sessionValue.toObject();

    const std::optional<QUuid> id = readUuid(object.value(idKey));
    const std::optional<Instant> startDate = readDate(object, startDateKey);
    const std::optional<double> duration = readNumber(object, durationKey);
    if (!id || !startDate || !duration)
        return std::nullopt;

    // Absent or null species reads as the default; any other non-species value rejects the document.
    TreeSpecies species = defaultSpecies();
    const QJsonValue speciesValue = object.value(speciesKey);
    if (!speciesValue.isUndefined() && !speciesValue.isNull()) {
        if (!speciesValue.isString())
            return std::nullopt;
        const std::optional<TreeSpecies> named = fromString<TreeSpecies>(speciesValue.toString());
        if (!named)
            return std::nullopt;
        species = *named;
    }

    // Absent or null means no course.
    std::optional<QUuid> groupID;
    const QJsonValue groupValue = object.value(groupKey);
    if (!groupValue.isUndefined() && !groupValue.isNull()) {
        // A group that is present but unreadable rejects the session instead of silently detaching
        // it from its group.
        groupID = readUuid(groupValue);
        if (!groupID)
            return std::nullopt;
    }
    return PlannedSession(*id, *startDate, *duration, species, groupID);
}

std::optional<TimerState> readCase(TimerState::Kind kind, const QJsonObject& object)
{
    // Idle has to return before readSession, which would refuse the empty object toJson writes for
    // it.
    if (kind == TimerState::Kind::Idle)
        return TimerState::idle();

    const std::optional<PlannedSession> session = readSession(object);
    if (!session)
        return std::nullopt;

    switch (kind) {
    // Already handled above; it is listed so that the switch names every Kind.
    case TimerState::Kind::Idle:
        break;
    case TimerState::Kind::Running:
        if (const std::optional<Instant> endDate = readDate(object, endDateKey))
            return TimerState::running(*session, *endDate);
        return std::nullopt;
    case TimerState::Kind::Paused:
        if (const std::optional<double> remaining = readNumber(object, remainingKey))
            return TimerState::paused(*session, *remaining);
        return std::nullopt;
    case TimerState::Kind::Completed:
        if (const std::optional<Instant> completedAt = readDate(object, completedAtKey))
            return TimerState::completed(*session, *completedAt);
        return std::nullopt;
    case TimerState::Kind::Failed: {
        const std::optional<Instant> failedAt = readDate(object, failedAtKey);
        const std::optional<double> remaining = readNumber(object, remainingKey);
        const QJsonValue reasonValue = object.value(reasonKey);
        // A reason that is not text becomes nullopt just like an unknown word, so the check below
        // handles both.
        const std::optional<FailureReason> reason =
            reasonValue.isString() ? fromString<FailureReason>(reasonValue.toString()) : std::nullopt;
        if (!failedAt || !remaining || !reason)
            return std::nullopt;
        return TimerState::failed(*session, *failedAt, *remaining, *reason);
    }
    }
    return std::nullopt;
}

// fromJson looks for these kinds and no others: a Kind added to the enum but not here would be
// written by toJson and then not recognised on reading.
constexpr std::array<TimerState::Kind, 5> allKinds = {TimerState::Kind::Idle, TimerState::Kind::Running,
                                                      TimerState::Kind::Paused, TimerState::Kind::Completed,
                                                      TimerState::Kind::Failed};

} // namespace

QString toString(TimerState::Kind kind)
{
    switch (kind) {
    case TimerState::Kind::Idle:
        return QStringLiteral("idle");
    case TimerState::Kind::Running:
        return QStringLiteral("running");
    case TimerState::Kind::Paused:
        return QStringLiteral("paused");
    case TimerState::Kind::Completed:
        return QStringLiteral("completed");
    case TimerState::Kind::Failed:
        return QStringLiteral("failed");
    }
    // Every enumerator returns above. Reaching this point is undefined behaviour, so a new Kind
    // needs its own case.
    Q_UNREACHABLE();
    return {};
}

QString TimerState::name() const
{
    return toString(kind());
}

std::optional<PlannedSession> TimerState::session() const
{
    return std::visit(
        [](const auto& state) -> std::optional<PlannedSession> {
            // The branch must be chosen at compile time: Idle has no `session` member, so the
            // other return would not compile for it.
            if constexpr (std::is_same_v<std::decay_t<decltype(state)>, Idle>)
                return std::nullopt;
            else
                return state.session;
        },
        m_value);
}

std::optional<QByteArray> TimerState::toJson() const
{
    // QJsonDocument would write NaN and infinity as null and still report success.
    QJsonObject payload;
    bool storable = true;
    // One generic lambda serves all five alternatives. It fills the payload even when a number is
    // not finite, because the check after the visit throws such a payload away.
    std::visit(
        [&](const auto& state) {
            using T = std::decay_t<decltype(state)>;
            if constexpr (!std::is_same_v<T, Idle>) {
                storable = sessionIsStorable(state.session);
                payload.insert(sessionKey, sessionToJson(state.session));
            }
            if constexpr (std::is_same_v<T, Running>) {
                // `storable &&` carries the verdict on the session's own numbers forward;
                // assigning the new check alone would let a bad duration through whenever the end
                // date is finite.
                storable = storable && isStorable(state.endDate.referenceSeconds());
                payload.insert(endDateKey, state.endDate.referenceSeconds());
            } else if constexpr (std::is_same_v<T, Paused>) {
                storable = storable && isStorable(state.remaining);
                payload.insert(remainingKey, state.remaining);
            } else if constexpr (std::is_same_v<T, Completed>) {
                storable = storable && isStorable(state.completedAt.referenceSeconds());
                payload.insert(completedAtKey, state.completedAt.referenceSeconds());
            } else if constexpr (std::is_same_v<T, Failed>) {
                storable = storable && isStorable(state.failedAt.referenceSeconds()) && isStorable(state.remaining);
                payload.insert(failedAtKey, state.failedAt.referenceSeconds());
                payload.insert(remainingKey, state.remaining);
                payload.insert(reasonKey, toString(state.reason));
            }
        },
        m_value);
    if (!storable)
        return std::nullopt;
    // The inner braces are the object's single member, so a paused state gives
    // {"paused":{"_0":{...},"remaining":600}} and idle gives {"idle":{}}.
    const QJsonObject document{{name(), payload}};
    return QJsonDocument(document).toJson(QJsonDocument::Compact);
}

std::optional<TimerState> TimerState::fromJson(QByteArrayView json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json.toByteArray(), &error);
    // Empty input and a document whose top level is an array are both refused here.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject top = document.object();

    // Exactly one of the five case names; other members are ignored.
    std::optional<Kind> found;
    for (Kind kind : allKinds) {
        if (!top.contains(toString(kind)))
            continue;
        // Two case names are ambiguous: {"idle":{},"running":{...}} is refused and not settled by
        // whichever name comes first.
        if (found)
            return std::nullopt;
        found = kind;
    }
    if (!found)
        return std::nullopt;

    // The case's value is an object, for idle as well.
    const QJsonValue caseValue = top.value(toString(*found));
    if (!caseValue.isObject())
        return std::nullopt;
    return readCase(*found, caseValue.toObject());
}

void PrintTo(const TimerState& state, std::ostream* os)
{
    // A state with a number that is not finite has no stored form, so its name is printed with a
    // note and the output is never blank.
    if (const std::optional<QByteArray> json = state.toJson())
        *os << json->toStdString();
    else
        *os << state.name().toStdString() << " (not storable: a number is not finite)";
}

} // namespace wren
