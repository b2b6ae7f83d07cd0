#pragma once

#include "WrenCore/EnumText.h"
#include "WrenCore/Focus/TrophyForest.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>
#include <QUuid>

#include <array>
#include <optional>

/// The gold record badges of the trophy room: which plant was the first, the longest and shortest session and the
/// one that earned the most coins. Ties go to the older plant.
namespace wren::TrophyBadges {

enum class Record { first, longest, shortest, mostCoins };

inline constexpr std::array<Record, 4> allRecords{Record::first, Record::longest, Record::shortest,
                                                  Record::mostCoins};

/// The raw value, which equals the case name.
QString toString(Record record);

/// "First", "Longest", "Shortest", "Most coins".
QString title(Record record);
/// The symbol name the trophy room draws ("flag.fill", ...).
QString symbol(Record record);
/// The card's line; the plant does not change it.
QString detail(Record record, const TrophyForest::Plant& plant);

/// Plant id to the records it holds, in the order of `allRecords`; plants holding none are not keys.
QHash<QUuid, QList<Record>> records(const QList<TrophyForest::Plant>& plants);

} // namespace wren::TrophyBadges

namespace wren {

template<>
std::optional<TrophyBadges::Record> fromString<TrophyBadges::Record>(QStringView raw);

} // namespace wren
