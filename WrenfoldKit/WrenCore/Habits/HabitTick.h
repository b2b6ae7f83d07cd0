#pragma once

#include "WrenCore/EnumText.h"

#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <array>
#include <optional>

namespace wren {

/// A habit done, fully or at its minimum, on one habit day (a day key, never a date). At most one per habit
/// and day.
struct HabitTick
{
    enum class Kind { full, minimum };
    enum class Source { manual, calendar };

    static constexpr std::array<Kind, 2> allKinds{Kind::full, Kind::minimum};
    static constexpr std::array<Source, 2> allSources{Source::manual, Source::calendar};

    /// JSON keys and database columns, in field order.
    static constexpr std::array fieldNames{"habitID", "day", "kind", "source"};

    QUuid habitID;
    QString day;
    Kind kind = Kind::full;
    Source source = Source::manual;

    QJsonObject toJson() const;
    /// Throws RecordFormError.
    static HabitTick fromJson(const QJsonObject& json);

    bool operator==(const HabitTick&) const = default;
};

size_t qHash(const HabitTick& tick, size_t seed = 0) noexcept;

QString toString(HabitTick::Kind kind);
QString toString(HabitTick::Source source);
template<>
std::optional<HabitTick::Kind> fromString<HabitTick::Kind>(QStringView raw);
template<>
std::optional<HabitTick::Source> fromString<HabitTick::Source>(QStringView raw);

} // namespace wren
