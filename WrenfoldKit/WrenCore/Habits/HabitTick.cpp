/*
 * Converts a habit tick to and from JSON, hashes it, and maps its two enums to and from text.
 * Writing and reading use the same four keys, so a renamed key must change on both sides and in
 * the header's field names.
 */
#include "WrenCore/Habits/HabitTick.h"

#include "WrenCore/RecordForm.h"

namespace wren {

namespace {
constexpr const char* habitTickRecord = "HabitTick";
}

QJsonObject HabitTick::toJson() const
{
    using RecordForm::write;
    QJsonObject json;
    write(json, "habitID", habitID);
    write(json, "day", day);
    write(json, "kind", kind);
    write(json, "source", source);
    return json;
}

// Fields are read one at a time into a local tick, so a read that throws hands no half-filled tick
// to the caller.
HabitTick HabitTick::fromJson(const QJsonObject& json)
{
    using RecordForm::read;
    HabitTick tick;
    tick.habitID = read<QUuid>(json, habitTickRecord, "habitID");
    tick.day = read<QString>(json, habitTickRecord, "day");
    tick.kind = read<Kind>(json, habitTickRecord, "kind");
    tick.source = read<Source>(json, habitTickRecord, "source");
    return tick;
}

// Covers the same fields as equality, so equal ticks hash alike.
size_t qHash(const HabitTick& tick, size_t seed) noexcept
{
    return RecordForm::hashFields(seed, tick.habitID, tick.day, tick.kind, tick.source);
}

QString toString(HabitTick::Kind kind)
{
    switch (kind) {
    case HabitTick::Kind::full:
        return QStringLiteral("full");
    case HabitTick::Kind::minimum:
        return QStringLiteral("minimum");
    }
    // Reached only by a value outside the enumerators, which gives a null string.
    return {};
}

QString toString(HabitTick::Source source)
{
    switch (source) {
    case HabitTick::Source::manual:
        return QStringLiteral("manual");
    case HabitTick::Source::calendar:
        return QStringLiteral("calendar");
    }
    return {};
}

template<>
std::optional<HabitTick::Kind> fromString<HabitTick::Kind>(QStringView raw)
{
    return fromStringAmong<HabitTick::Kind>(raw, HabitTick::allKinds);
}

template<>
std::optional<HabitTick::Source> fromString<HabitTick::Source>(QStringView raw)
{
    return fromStringAmong<HabitTick::Source>(raw, HabitTick::allSources);
}

} // namespace wren
