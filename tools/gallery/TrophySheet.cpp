/*
 * Builds one contact sheet by adding headed rows of cells: four skies, two medals, the badge
 * symbols, a session card and the forest ground by day and night. trophySheet sets up and measures
 * the inputs of a cell, then hands the sheet a size and a lambda that does the painting. The
 * lambdas capture by value, so they hold no reference to a loop variable or to the sheet, which is
 * returned by value. What is passed on by pointer, the forest data and the card's calendar, lives
 * in function-local statics. Dates, zones and locales are fixed in the code, which keeps the
 * machine's own settings out of them.
 */
#include "GallerySheets.h"

#include "Features/Focus/Art/SkyModel.h"
#include "Features/Focus/Trophy/ForestData.h"
#include "Features/Focus/Trophy/ForestStrip.h"
#include "Features/Focus/Trophy/Medal.h"
#include "Features/Focus/Trophy/SessionCard.h"
#include "Features/Focus/Trophy/TrophySky.h"
#include "Features/Shared/SymbolIcon.h"

#include <QGuiApplication>
#include <QLocale>
#include <QPainter>
#include <QPaintDevice>
#include <QPalette>
#include <QTimeZone>

namespace wren::gallery {

namespace {

/// The sky at `hour` in a 420 × 154 box: a 900 × 330 sky scaled down, so the body sits where the room puts it.
void paintTrophySheetSky(QPainter& painter, const QRectF& box, double hour)
{
    // Translation and scale stay on the painter until restore; without the pair the next thing
    // drawn with it would be shrunk as well.
    painter.save();
    painter.translate(box.topLeft());
    // 420 / 900 and 154 / 330 both come to about 0.467, so the sky is not stretched. A cell of
    // another shape would distort it.
    painter.scale(box.width() / 900, box.height() / 330);
    TrophySkyParams params;
    params.sky = SkyModel::skyAtHour(hour);
    params.hour = hour;
    params.cloudTime = galleryTime;
    paintTrophySky(painter, QRectF(0, 0, 900, 330), params);
    painter.restore();
}

/// Three sessions a day apart: the first holds "First" and "Shortest", the second "Longest" and "Most coins" and
/// the marathon, the third is a bunny.
const ForestData& trophySheetForest()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and its address can go into ForestStripParams.
    static const ForestData forest = [] {
        const Calendar calendar(QTimeZone("Europe/Berlin"), QLocale(QStringLiteral("en_GB")));
        QList<FocusSession> sessions;
        const struct
        {
            double minutes;
            const char* species;
        } rows[] = {{25, "oak"}, {130, "pine"}, {45, "bunny"}};
        Instant start = calendar.instant(QDate(2025, 3, 3), QTime(10, 0));
        int n = 0;
        for (const auto& row : rows) {
            FocusSession s;
            // Fixed ids, 0x7000 to 0x7002, in place of random ones give the same forest on every
            // run. 0x4000 and 0x80 carry the version 4 and variant bits of a UUID.
            s.id = QUuid(static_cast<uint>(0x7000 + n++), 0, 0x4000, 0x80, 0, 0, 0, 0, 0, 0, 0);
            s.startedAt = start;
            s.plannedSeconds = row.minutes * 60;
            s.focusedSeconds = s.plannedSeconds;
            s.endedAt = start + s.plannedSeconds;
            s.outcome = FocusSession::Outcome::completed;
            // One coin a minute, set by hand: 25, 130 and 45. The second session therefore leads
            // in both length and coins.
            s.coins = static_cast<qint64>(row.minutes);
            s.species = QString::fromLatin1(row.species);
            sessions.append(s);
            // Adds 86400 seconds, not a calendar day. Berlin has no clock change from 3 to 5 March
            // 2025, so all three sessions start at 10:00 local time.
            start += 86400;
        }
        return ForestData::make(sessions, {}, {}, calendar);
    }();
    return forest;
}

} // namespace

GallerySheet trophySheet(bool dark)
{
    GallerySheet sheet(QStringLiteral("Trophy room"), 920, dark);
    sheet.heading(QStringLiteral("The sky of the trophy room (900 × 330, shown at 0.47)"));
    const struct
    {
        const char* label;
        // Hours as a fraction, 12:45 being 12.75. The label is separate text, so the two have to
        // be changed together.
        double hour;
    } skies[] = {{"06:30", 6.5}, {"12:45", 12.75}, {"19:00", 19}, {"00:00", 0}};
    for (const auto& sky : skies) {
        const double hour = sky.hour;
        sheet.cell(QString::fromLatin1(sky.label), {420, 154},
                   [hour](QPainter& p, const QRectF& box) { paintTrophySheetSky(p, box, hour); });
    }
    sheet.newRow();

    sheet.heading(QStringLiteral("Medals"));
    const QFont base = QGuiApplication::font();
    for (const Medal& medal : {Medal::record(TrophyBadges::Record::longest),
                               Medal::achievement(TrophyAchievements::Achievement::streak(7))}) {
        // Measured with the same font that paintMedal gets below; a different one there could make
        // the medal outgrow its cell.
        const QSizeF size = medalSize(medal, base);
        sheet.cell(medal.isGold ? QStringLiteral("gold") : QStringLiteral("silver"), size + QSizeF(12, 12),
                   [medal, base, size](QPainter& p, const QRectF& box) {
                       // The cell is 12 larger than the medal each way, and the offset (6, 5)
                       // leaves 6 at the left and right, 5 above and 7 below.
                       paintMedal(p, QRectF(box.topLeft() + QPointF(6, 5), size), medal, base);
                   });
    }
    sheet.newRow();

    sheet.heading(QStringLiteral("Badge symbols"));
    for (const char* name : {"flag.fill", "hourglass", "bolt.fill", "star.fill", "rosette", "flame.fill", "leaf.fill",
                             "pawprint.circle.fill", "book.closed.fill", "figure.run", "sunrise.fill", "moon.stars.fill",
                             "pawprint.fill", "trophy.fill"}) {
        const QString symbol = QString::fromLatin1(name);
        // The ink is read here and copied into the lambda, which then needs no access to the
        // sheet. The 32-wide symbol sits centred, 40 from either side of the 112-wide cell and 4
        // from its top and bottom.
        sheet.cell(symbol, {112, 40}, [symbol, ink = sheet.ink()](QPainter& p, const QRectF& box) {
            SymbolIcon::paint(p, QRectF(box.center().x() - 16, box.top() + 4, 32, 32), symbol, ink);
        });
    }
    sheet.newRow();

    sheet.heading(QStringLiteral("A session card"));
    // Static because the card keeps a pointer to it, and copies of the card live on in the paint
    // lambda after this function has returned.
    static const Calendar cardCalendar(QTimeZone("Europe/Berlin"), QLocale(QStringLiteral("en_US")));
    TrophyForest::Plant plant;
    plant.species = TreeSpecies::cherry;
    plant.date = cardCalendar.instant(QDate(2025, 3, 3), QTime(14, 5));
    plant.minutes = 90;
    plant.coins = 108;
    SessionCardParams card;
    card.plant = plant;
    card.number = 12;
    card.total = 40;
    card.records = {TrophyBadges::Record::longest, TrophyBadges::Record::mostCoins};
    card.achievements = {TrophyAchievements::Achievement::milestone(10),
                         TrophyAchievements::Achievement::firstOfKind(TreeSpecies::cherry)};
    card.calendar = &cardCalendar;
    // A copy, so the dark colours below reach the card and leave the application's palette as it
    // is.
    QPalette cardPalette = QGuiApplication::palette();
    if (sheet.dark()) {
        cardPalette.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2d));
        cardPalette.setColor(QPalette::WindowText, QColor(0xf2, 0xf2, 0xf2));
    }
    card.palette = cardPalette;
    card.base = base;
    // Comes after the last field is set, since the size is worked out from the filled card.
    const QSizeF cardSize = sessionCardSize(card);
    sheet.cell(QStringLiteral("card"), cardSize + QSizeF(16, 16), [card, cardSize](QPainter& p, const QRectF& box) {
        paintSessionCard(p, QRectF(box.topLeft() + QPointF(8, 6), cardSize), card);
    });
    sheet.newRow();

    sheet.heading(QStringLiteral("The ground with three plants and their medals, by day and by night"));
    for (const double night : {0.0, 1.0}) {
        sheet.cell(night == 0 ? QStringLiteral("day") : QStringLiteral("night"), {420, 330},
                   [night, base](QPainter& p, const QRectF& box) {
                       // The clip is set after the translation, so it is in the cell's own
                       // coordinates. It keeps the strip from painting over its neighbours, and
                       // restore lifts it again.
                       p.save();
                       p.translate(box.topLeft());
                       p.setClipRect(QRectF(0, 0, box.width(), box.height()));
                       ForestStripParams params;
                       params.data = &trophySheetForest();
                       params.viewWidth = box.width();
                       params.height = box.height();
                       params.night = night;
                       // Taken from the device being painted on, so the strip follows the ratio
                       // the sheet is rendered at.
                       params.devicePixelRatio = p.device()->devicePixelRatioF();
                       params.palette = QGuiApplication::palette();
                       params.base = base;
                       paintForestStrip(p, QRectF(0, 0, box.width(), box.height()), params);
                       p.restore();
                   });
    }
    return sheet;
}

} // namespace wren::gallery
