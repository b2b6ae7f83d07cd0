/*
 * Turns stored sessions into a row of placed plants and answers geometric questions about that
 * row. trophySession converts one stored session; plants filters, sorts and places the converted
 * ones. The other functions work from a plant count or from the finished list. Placement,
 * visibleRange and plantIndex all assume that slot i lies at margin + i * spacing, so that formula
 * has to change in all of them together.
 */
#include "WrenCore/Focus/TrophyForest.h"

#include "WrenCore/FocusSession.h"
#include "WrenCore/Focus/StableHash.h"
#include "WrenCore/Focus/TimeFormatting.h"
#include "WrenCore/Focus/Wallet.h"
#include "WrenCore/TextRules.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <tuple>

namespace wren::TrophyForest {

namespace {

constexpr double jitter = 14.0; // at most 7 points either way
constexpr double smallestScale = 0.8;
constexpr double scaleGrowth = 0.35;
constexpr double scaleFromMinutes = 15.0;
constexpr double scaleOverMinutes = 105.0;

// The strip's width without a minimum: the span of the plants plus a margin on each side.
double naturalWidth(qint64 plantCount)
{
    // The max keeps zero plants from giving a negative span: 0 and 1 plants both give 180, and 3
    // plants give 2 * 135 + 180 = 450.
    return static_cast<double>(std::max<qint64>(plantCount - 1, 0)) * spacing + 2 * margin;
}

// NaN dates sort after every other date, so the sort has a strict weak order whatever the store delivers.
bool dateLess(Instant a, Instant b)
{
    const bool aNan = std::isnan(a.unixSeconds());
    const bool bNan = std::isnan(b.unixSeconds());
    // Two NaN dates yield false in both directions, so they count as equal and the sort in
    // plants() goes on to the id.
    if (aNan || bNan)
        return !aNan && bNan;
    return a < b;
}

} // namespace

Session trophySession(const FocusSession& session)
{
    // The planned length is used, not the focused one, so the size of a plant does not depend on
    // the time actually spent. The values must follow the member order of Session.
    return Session{session.id,    Wallet::species(session), session.endedAt, session.plannedSeconds / 60.0,
                   session.coins, session.groupID,          session.isCompleted()};
}

bool idTextLess(const QUuid& a, const QUuid& b)
{
    // The fields in this order are the big-endian bytes of the id, whose hex digits make up its text form.
    if (std::tie(a.data1, a.data2, a.data3) != std::tie(b.data1, b.data2, b.data3))
        return std::tie(a.data1, a.data2, a.data3) < std::tie(b.data1, b.data2, b.data3);
    return std::lexicographical_compare(std::begin(a.data4), std::end(a.data4), std::begin(b.data4), std::end(b.data4));
}

QList<Plant> plants(const QList<Session>& sessions)
{
    QList<Session> kept;
    kept.reserve(sessions.size());
    for (const Session& session : sessions) {
        // A NaN length fails this comparison as well, so no kept session has one.
        if (session.completed && session.minutes >= minimumMinutes)
            kept.append(session);
    }
    // Testing the date both ways finds equal dates without an equality test. Only sessions alike
    // in both date and id keep their input order.
    std::stable_sort(kept.begin(), kept.end(), [](const Session& a, const Session& b) {
        if (dateLess(a.date, b.date))
            return true;
        if (dateLess(b.date, a.date))
            return false;
        return idTextLess(a.id, b.id);
    });

    QList<Plant> result;
    result.reserve(kept.size());
    for (qint64 i = 0; i < kept.size(); ++i) {
        const Session& session = kept[i];
        // Each index has its own two hash inputs, 3i + 1 for x and 3i + 2 for depth, so no two
        // plants share one. A session that sorts earlier shifts the indices after it, and with
        // them these values.
        const double magnitude = StableHash::unit(3 * i + 2) * 8 + 4;
        Plant plant;
        plant.id = session.id;
        plant.species = session.species;
        plant.date = session.date;
        plant.minutes = session.minutes;
        plant.coins = session.coins;
        plant.groupID = session.groupID;
        plant.index = i;
        // For i = 2 and a unit value of 0.75 this is 270 + 90 + 0.25 * 14 = 363.5.
        plant.x = spacing * static_cast<double>(i) + margin + (StableHash::unit(3 * i + 1) - 0.5) * jitter;
        plant.depth = i % 2 == 0 ? magnitude : -magnitude;
        plant.scale = scale(session.minutes);
        result.append(plant);
    }
    return result;
}

double scale(double minutes)
{
    // std::clamp would let a NaN through, since both of its comparisons are false.
    if (std::isnan(minutes))
        return smallestScale;
    // 67.5 minutes give (67.5 - 15) / 105 = 0.5, and so a scale of 0.975.
    const double fraction = std::clamp((minutes - scaleFromMinutes) / scaleOverMinutes, 0.0, 1.0);
    return smallestScale + scaleGrowth * fraction;
}

double width(qint64 plantCount, double minimum)
{
    return std::fmax(minimum, naturalWidth(plantCount));
}

double newestScrollX(qint64 plantCount, double viewWidth)
{
    // A strip that fits the view needs no scrolling: 3 plants take 450, so a view of 400 gives 50
    // and one of 600 gives 0.
    return std::fmax(0.0, naturalWidth(plantCount) - viewWidth);
}

IndexRange visibleRange(qint64 plantCount, double scrollX, double viewWidth, double buffer)
{
    if (plantCount < 1 || !std::isfinite(scrollX) || !std::isfinite(viewWidth) || !std::isfinite(buffer))
        return {};
    // Far-off positions give huge or infinite slots; the saturating conversion clamps them.
    const double first = std::floor((scrollX - buffer - margin) / spacing) - 1;
    // With 100 plants, scrollX 1350, a view of 800 and no buffer, first is floor(9.33) - 1 = 8 and
    // last is ceil(15.26) + 2 = 18, giving [8, 18).
    const qint64 lower = first < 0 ? 0 : std::min(plantCount, TextRules::saturatingInt64(first));
    const double last = std::ceil((scrollX + viewWidth + buffer - margin) / spacing) + 2;
    // Raising last to lower first keeps the range from turning inside out when the view lies left
    // of the strip. As lower is at most plantCount, the final cap cannot undo that.
    const qint64 upper = std::min(std::max(TextRules::saturatingInt64(last), lower), plantCount);
    return {lower, upper};
}

std::optional<qint64> plantIndex(double x, const QList<Plant>& plants, double reach)
{
    if (plants.isEmpty() || !std::isfinite(x) || !std::isfinite(reach))
        return std::nullopt;
    const qint64 lastIndex = plants.size() - 1;
    // std::round takes halves away from zero; clamping first keeps the conversion in range.
    const double slot = std::round((x - margin) / spacing);
    const qint64 centre = TextRules::saturatingInt64(std::clamp(slot, 0.0, static_cast<double>(lastIndex)));
    // Jitter can make a neighbour of the rounded slot the nearest plant, so both sides are
    // compared. For x = 160 the slot is 0.52, rounded to 1, yet with plants at 97 and 232 the
    // distances are 63 and 72 and index 0 wins.
    const qint64 from = std::max<qint64>(centre, 1) - 1;
    const qint64 to = std::min(centre + 1, lastIndex);

    qint64 nearest = from;
    double nearestDistance = std::abs(plants[from].x - x);
    for (qint64 i = from + 1; i <= to; ++i) {
        const double distance = std::abs(plants[i].x - x);
        if (distance < nearestDistance) { // strictly: the lower index wins a tie
            nearest = i;
            nearestDistance = distance;
        }
    }
    if (nearestDistance <= reach)
        return nearest;
    return std::nullopt;
}

QString durationText(double minutes)
{
    if (!std::isfinite(minutes))
        return {};
    return TimeFormatting::roundedDurationLabel(minutes);
}

} // namespace wren::TrophyForest
