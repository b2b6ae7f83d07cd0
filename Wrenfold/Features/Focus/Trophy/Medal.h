#pragma once

#include "WrenCore/Focus/TrophyAchievements.h"
#include "WrenCore/Focus/TrophyBadges.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

namespace wren {

/// A small capsule badge: a symbol and a short title in white, on gold for a record and silver for an
/// achievement.
struct Medal
{
    QString title;
    QString symbol;
    bool isGold = false;

    /// The record's gold medal.
    static Medal record(TrophyBadges::Record record);
    /// The achievement's silver medal, without a course name: a first of a course reads "First of its course".
    static Medal achievement(const TrophyAchievements::Achievement& achievement);
    /// sRGB (0.86, 0.58, 0.08), shared with the session card's record lines.
    static QColor gold();

    /// The title and " record" or " badge", for screen readers.
    QString accessibleName() const;

    bool operator==(const Medal&) const = default;
};

/// The label's font: `base` at 10 points, bold.
QFont medalFont(const QFont& base);
/// The capsule's size: the symbol and the title with 7 points of padding across and 2.5 up and down.
QSizeF medalSize(const Medal& medal, const QFont& base);
/// Draws the medal's capsule filling `rect` (with a soft shadow just below it) and its label.
void paintMedal(QPainter& painter, const QRectF& rect, const Medal& medal, const QFont& base);

} // namespace wren
