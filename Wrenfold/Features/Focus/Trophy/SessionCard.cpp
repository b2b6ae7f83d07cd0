/*
 * Turns one session's details into a list of text lines and uses that list to report, measure and
 * paint a card. Since sessionCardTexts, sessionCardSize and paintSessionCard each rebuild the list
 * from the parameters, a new line needs adding in one place. A caller measures first and then
 * paints into a rectangle of that size with the same parameters. Widths and gaps appear in both
 * the measuring and the painting code and must stay equal.
 */
#include "Features/Focus/Trophy/SessionCard.h"

#include "Features/Focus/Art/AnimalKind.h"
#include "Features/Focus/Coins/CoinPainting.h"
#include "Features/Focus/Trophy/BadgeRows.h"
#include "Features/Focus/Trophy/Medal.h"
#include "Features/Shared/CourseLabel.h"
#include "Features/Shared/CoursePalette.h"
#include "Features/Shared/DateText.h"
#include "Features/Shared/SymbolIcon.h"
#include "Features/Shared/TextStyle.h"
#include "Features/Shared/UiColor.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace wren {

namespace {

constexpr double kSessionCardPadding = 10;
constexpr double kSessionCardSpacing = 4;
constexpr double kSessionCardMinWidth = 150;
constexpr double kSessionCardMaxWidth = 260;
constexpr double kSessionCardRadius = 10;
constexpr double kSessionCardSymbolGap = 4;

// A course line has a dot before its text and a coin amount after it; reporting, measuring and
// painting branch on that kind.
enum class SessionCardLineKind { plain, course, coins };

struct SessionCardLine
{
    SessionCardLineKind kind = SessionCardLineKind::plain;
    QString text;
    QString symbol;
    QFont font;
    QColor color;
    /// The course line's coin amount follows it on the same row.
    qint64 coins = 0;
};

QFont sessionCardFont(const QFont& base, double points, QFont::Weight weight)
{
    QFont font = TextStyle::scaled(base, points);
    font.setWeight(weight);
    return font;
}

// The order here is the order on the card. Species, date, duration, course and session number are
// present for every plant; an animal adds one line, and so does each record and achievement. An
// animal with two records and one achievement thus has nine lines.
QList<SessionCardLine> sessionCardLines(const SessionCardParams& p)
{
    const QColor text = p.palette.color(QPalette::WindowText);
    const QColor secondary = UiColor::secondary(p.palette);
    QList<SessionCardLine> lines;
    lines.append({SessionCardLineKind::plain, speciesName(p.plant.species), {}, sessionCardFont(p.base, 13, QFont::Bold), text});
    // Without a calendar the text is empty, but the line remains and still takes up its row.
    const QString date = p.calendar ? DateText::text(u"yMMMEdjmm", p.plant.date, *p.calendar) : QString();
    lines.append({SessionCardLineKind::plain, date, {}, sessionCardFont(p.base, 11, QFont::Normal), text});
    lines.append({SessionCardLineKind::plain, TrophyForest::durationText(p.plant.minutes), {},
                  sessionCardFont(p.base, 11, QFont::DemiBold), text});
    if (animalKind(p.plant.species))
        lines.append({SessionCardLineKind::plain, QStringLiteral("Raised from a baby to fully grown"),
                      QStringLiteral("pawprint.fill"), sessionCardFont(p.base, 11, QFont::Normal), secondary});
    lines.append({SessionCardLineKind::course, p.course ? p.course->name : QStringLiteral("No course"), {},
                  sessionCardFont(p.base, 11, QFont::Normal), text, p.plant.coins});
    for (const TrophyBadges::Record record : p.records)
        lines.append({SessionCardLineKind::plain, TrophyBadges::detail(record, p.plant), TrophyBadges::symbol(record),
                      sessionCardFont(p.base, 11, QFont::DemiBold), Medal::gold()});
    // Serves as an empty course table when the caller supplied none.
    const QHash<QUuid, ItemGroup> noCourses;
    for (const TrophyAchievements::Achievement& achievement : p.achievements)
        lines.append({SessionCardLineKind::plain,
                      TrophyAchievements::detail(achievement,
                                                 BadgeRows::courseName(achievement, p.courses ? *p.courses : noCourses)),
                      TrophyAchievements::symbol(achievement), sessionCardFont(p.base, 11, QFont::Medium),
                      QColor::fromRgbF(0.45f, 0.5f, 0.6f)});
    lines.append({SessionCardLineKind::plain,
                  QStringLiteral("Session %1 of %2").arg(p.number).arg(p.total), {},
                  sessionCardFont(p.base, 10, QFont::Normal), secondary});
    return lines;
}

// Measuring and painting both take their coin parameters from here, so the reserved width matches
// the amount drawn.
CoinAmountParams sessionCardCoins(qint64 coins)
{
    return {coins, false, 11, TextStyle(TextStyle::callout, QFont::DemiBold), coinGold()};
}

/// The base font that makes the coin amount's callout style come out at 11 points.
QFont sessionCardCoinBase(const QFont& base)
{
    // A nominal size of 13 would leave 11 as it is; a larger one gives a proportionally smaller
    // base, which the style then scales back up.
    return TextStyle::scaled(base, 11 * 13.0 / TextStyle(TextStyle::callout).nominalPixels());
}

double sessionCardCoinsWidth(qint64 coins, const QFont& base)
{
    return coinAmountSize(sessionCardCoins(coins), sessionCardCoinBase(base)).width();
}

/// The natural width of one line's content.
double sessionCardLineWidth(const SessionCardLine& line, const QFont& base)
{
    const QFontMetricsF metrics(line.font);
    double width = metrics.horizontalAdvance(line.text);
    if (!line.symbol.isEmpty())
        width += metrics.height() * 0.85 + kSessionCardSymbolGap;
    if (line.kind == SessionCardLineKind::course) {
        // The last 6 is the gap between the course name and the coins, the same as in
        // paintSessionCard.
        width += CourseLabel::dotSize + CourseLabel::spacing + 6;
        width += sessionCardCoinsWidth(line.coins, base);
    }
    return width;
}

} // namespace

// A course line yields two entries, the name and then the coin amount, so the result has one more
// text than the card has rows.
QStringList sessionCardTexts(const SessionCardParams& params)
{
    QStringList texts;
    for (const SessionCardLine& line : sessionCardLines(params)) {
        texts.append(line.text);
        if (line.kind == SessionCardLineKind::course)
            texts.append(coinAmountText(line.coins, false));
    }
    return texts;
}

QSizeF sessionCardSize(const SessionCardParams& params)
{
    const QList<SessionCardLine> lines = sessionCardLines(params);
    double width = 0;
    double height = 0;
    for (const SessionCardLine& line : lines) {
        width = std::max(width, sessionCardLineWidth(line, params.base));
        height += QFontMetricsF(line.font).height();
    }
    height += kSessionCardSpacing * std::max<qsizetype>(0, lines.size() - 1);
    // The width limits include the padding: content 100 wide gives 120 and is raised to 150, while
    // 300 gives 320 and is cut to 260, where painting elides the text. The height has no limit and
    // grows with the lines.
    return {std::clamp(width + 2 * kSessionCardPadding, kSessionCardMinWidth, kSessionCardMaxWidth), height + 2 * kSessionCardPadding};
}

// Does not clip or shrink the rows to the rectangle's height, so the rectangle should come from
// sessionCardSize with the same parameters.
void paintSessionCard(QPainter& painter, const QRectF& rect, const SessionCardParams& params)
{
    if (rect.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    // Shadow: black at a quarter, 2 points down, softened by a few widening rings.
    for (int ring = 3; ring >= 0; --ring) {
        QPainterPath shadow;
        const QRectF r = rect.translated(0, 2).adjusted(-ring, -ring, ring, ring);
        // The radius grows with the ring, which keeps the corners concentric.
        shadow.addRoundedRect(r, kSessionCardRadius + ring, kSessionCardRadius + ring);
        // The four layers add up: where all overlap the black reaches 1 - (1 - 16/255)^4, about
        // 0.23, while the outermost ring alone gives about 0.06.
        painter.setBrush(QColor(0, 0, 0, 16));
        painter.drawPath(shadow);
    }
    QPainterPath panel;
    panel.addRoundedRect(rect, kSessionCardRadius, kSessionCardRadius);
    // The material is translucent; an opaque window colour under it keeps the card legible over the landscape.
    QColor material = UiColor::material(params.palette);
    painter.setBrush(params.palette.color(QPalette::Window));
    painter.drawPath(panel);
    painter.setBrush(material);
    painter.drawPath(panel);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255, 64), 1));
    QPainterPath rim;
    // Both the inset and the smaller radius keep the 1-wide rim inside the panel and parallel to
    // its corners.
    rim.addRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), kSessionCardRadius - 0.5, kSessionCardRadius - 0.5);
    painter.drawPath(rim);

    const double left = rect.left() + kSessionCardPadding;
    const double right = rect.right() - kSessionCardPadding;
    double y = rect.top() + kSessionCardPadding;
    for (const SessionCardLine& line : sessionCardLines(params)) {
        const QFontMetricsF metrics(line.font);
        const double h = metrics.height();
        double x = left;
        if (!line.symbol.isEmpty()) {
            // The symbol's share of the line height must equal the one in sessionCardLineWidth.
            const double side = h * 0.85;
            SymbolIcon::paint(painter, QRectF(x, y + (h - side) / 2, side, side), line.symbol, line.color);
            x += side + kSessionCardSymbolGap;
        }
        // Text may run to the padding unless a course line pulls this limit in to make room for
        // its coins.
        double textRight = right;
        if (line.kind == SessionCardLineKind::course) {
            const ThemeColor dot = params.course ? CoursePalette::color(params.course->colorSlot) : CoursePalette::none();
            paintCourseDot(painter, QRectF(x, y + (h - CourseLabel::dotSize) / 2, CourseLabel::dotSize,
                                           CourseLabel::dotSize), dot);
            x += CourseLabel::dotSize + CourseLabel::spacing;
            const double coinsWidth = sessionCardCoinsWidth(line.coins, params.base);
            // The coins keep their full width and the name gives way. With right at 250, x at 30
            // and coins 40 wide, 250 - 30 - 6 - 40 leaves 174, so a name 200 wide is elided; it
            // ends at 204 and the coins start at 210. The lower bound of zero covers a card too
            // narrow for any name.
            const double nameWidth =
                std::min(metrics.horizontalAdvance(line.text), std::max(0.0, right - x - 6 - coinsWidth));
            textRight = x + nameWidth;
            // The 4 extra units give the amount some slack and may reach into the card's padding.
            paintCoinAmount(painter, QRectF(textRight + 6, y, coinsWidth + 4, h), sessionCardCoins(line.coins),
                            sessionCardCoinBase(params.base));
        }
        painter.setFont(line.font);
        painter.setPen(line.color);
        const QRectF textRect(x, y, std::max(0.0, textRight - x), h);
        // As the name's rectangle can be exactly as wide as its text, the slack of 0.5 prevents a
        // needless ellipsis from rounding.
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         metrics.elidedText(line.text, Qt::ElideRight, textRect.width() + 0.5));
        // Row height and spacing advance just as sessionCardSize adds them up, so the last row
        // ends at the bottom padding.
        y += h + kSessionCardSpacing;
    }
    painter.restore();
}

} // namespace wren
