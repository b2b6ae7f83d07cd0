#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/Focus/TrophyAchievements.h"
#include "WrenCore/Focus/TrophyBadges.h"
#include "WrenCore/Focus/TrophyForest.h"
#include "WrenCore/ItemGroup.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QPalette>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

class QPainter;

namespace wren {

/// The card of one planted session, as the forest strip shows it for the plant under the pointer.
struct SessionCardParams
{
    TrophyForest::Plant plant;
    /// 1-based place in the row, and the row's length.
    qint64 number = 1;
    qint64 total = 1;
    std::optional<ItemGroup> course;
    QList<TrophyBadges::Record> records;
    QList<TrophyAchievements::Achievement> achievements;
    /// Names the course of a first-of-course achievement.
    const QHash<QUuid, ItemGroup>* courses = nullptr;
    /// Writes the date in the user's zone and locale.
    const Calendar* calendar = nullptr;
    QPalette palette;
    QFont base;
};

/// The card's texts top to bottom: species, date, duration, the animal line, course, coins, one line per record
/// and achievement, and "Session i of n".
QStringList sessionCardTexts(const SessionCardParams& params);
/// 150 to 260 wide, padding included.
QSizeF sessionCardSize(const SessionCardParams& params);
/// Draws the card filling `rect`: a rounded panel of the window's material with a faint rim and a shadow.
void paintSessionCard(QPainter& painter, const QRectF& rect, const SessionCardParams& params);

} // namespace wren
