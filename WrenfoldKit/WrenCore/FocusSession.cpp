/*
 * Converts a focus session to and from JSON, hashes it, and maps its outcome to and from text.
 * toJson, fromJson and qHash each list the fields by hand, so a new member has to be added to all
 * three, and to fieldNames in the header.
 */
#include "WrenCore/FocusSession.h"

#include "WrenCore/RecordForm.h"

namespace wren {

namespace {
constexpr const char* record = "FocusSession";
}

QJsonObject FocusSession::toJson() const
{
    using RecordForm::write;
    QJsonObject json;
    write(json, "id", id);
    write(json, "startedAt", startedAt);
    write(json, "endedAt", endedAt);
    write(json, "plannedSeconds", plannedSeconds);
    write(json, "focusedSeconds", focusedSeconds);
    write(json, "outcome", outcome);
    write(json, "coins", coins);
    write(json, "species", species);
    write(json, "groupID", groupID);
    return json;
}

FocusSession FocusSession::fromJson(const QJsonObject& json)
{
    using RecordForm::read;
    using RecordForm::readOptional;
    FocusSession session;
    // The session is filled locally, so when a read throws, the caller never sees a half-filled
    // one.
    session.id = read<QUuid>(json, record, "id");
    session.startedAt = read<Instant>(json, record, "startedAt");
    session.endedAt = read<Instant>(json, record, "endedAt");
    session.plannedSeconds = read<double>(json, record, "plannedSeconds");
    session.focusedSeconds = read<double>(json, record, "focusedSeconds");
    session.outcome = read<Outcome>(json, record, "outcome");
    session.coins = read<qint64>(json, record, "coins");
    session.species = read<QString>(json, record, "species");
    // The one field read with readOptional, matching its optional member.
    session.groupID = readOptional<QUuid>(json, record, "groupID");
    return session;
}

size_t qHash(const FocusSession& session, size_t seed) noexcept
{
    // Covers the same nine members that operator== compares. Hashing anything it does not compare
    // could give equal sessions different hashes.
    return RecordForm::hashFields(seed, session.id, session.startedAt, session.endedAt, session.plannedSeconds,
                                  session.focusedSeconds, session.outcome, session.coins, session.species,
                                  session.groupID);
}

QString toString(FocusSession::Outcome outcome)
{
    switch (outcome) {
    case FocusSession::Outcome::completed:
        return QStringLiteral("completed");
    case FocusSession::Outcome::gaveUp:
        return QStringLiteral("gaveUp");
    case FocusSession::Outcome::leftAllowedApps:
        return QStringLiteral("leftAllowedApps");
    }
    return {};
}

template<>
std::optional<FocusSession::Outcome> fromString<FocusSession::Outcome>(QStringView raw)
{
    // The candidates come from allOutcomes, so a new outcome has to be listed there as well as in
    // toString.
    return fromStringAmong<FocusSession::Outcome>(raw, FocusSession::allOutcomes);
}

} // namespace wren
