/*
 * Paints both shop cards from the same building blocks: a frame, a plant preview fitted into its
 * free room, text lines and a status line. `CardLook` decides the colours, and `PlantPixmapCache`
 * supplies the pictures, whose visible pixels are measured to keep a plant off the edges and the
 * text. Measured ink and fitted names are remembered per thread, so repeated frames skip that
 * work. The wide card's height and its painting share one text layout, so both must be given the
 * same width.
 */
#include "Features/Focus/Shop/ShopCardPainting.h"

#include "Features/Focus/Coins/CoinPainting.h"
#include "Features/Focus/PlantPixmapCache.h"
#include "Features/Focus/Shop/CardLook.h"
#include "Features/Focus/Shop/FitName.h"
#include "Features/Focus/Shop/StatusLine.h"
#include "Features/Shared/SymbolIcon.h"
#include "Features/Shared/TextStyle.h"
#include "Features/Shared/UiColor.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPaintDevice>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace wren {

namespace {

qreal shopPaintRatio(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    const qreal ratio = device != nullptr ? device->devicePixelRatioF() : 1.0;
    const QTransform& transform = painter.deviceTransform();
    // The determinant is the factor by which areas grow, so its root is the length scale: doubling
    // both axes gives 4, hence 2. The absolute value covers mirrored transforms, whose determinant
    // is negative.
    const qreal scale = std::sqrt(std::abs(transform.determinant()));
    return std::clamp(ratio * (scale > 0 ? scale : 1.0), 1.0, 4.0);
}

void paintShopCardFrame(QPainter& painter, const QRectF& rect, const CardLook& look, const QPalette& palette)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.fillColor(palette));
    painter.drawRoundedRect(rect, ShopCard::cornerRadius, ShopCard::cornerRadius);
    if (look.ringWidth > 0) {
        // Stroked inside the border.
        const double inset = look.ringWidth / 2;
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(look.ringColor(palette), look.ringWidth));
        painter.drawRoundedRect(rect.adjusted(inset, inset, -inset, -inset), ShopCard::cornerRadius - inset,
                                ShopCard::cornerRadius - inset);
    }
}

/// Where a picture's ink lies, in points from its top left; empty when it has none.
QRectF shopPictureInk(TreeSpecies species, double scale, qreal ratio)
{
    // Keeps only rectangles, so an entry stays valid after its picture is evicted from the pixmap
    // cache. Entries are not removed here.
    thread_local QHash<QString, QRectF> inks;
    const QString key = QStringLiteral("%1|%2|%3").arg(toString(species)).arg(scale).arg(ratio);
    auto found = inks.constFind(key);
    if (found != inks.constEnd())
        return *found;
    // One fixed 32-bit layout lets each scan line be read as `QRgb`; this one is not
    // premultiplied, and the test below needs only the alpha.
    const QImage image = PlantPixmapCache::pixmap(species, scale, ratio).toImage().convertToFormat(
        QImage::Format_ARGB32);
    int left = image.width();
    // Starts below any real column, so a value still negative after the scan means that no pixel
    // passed the threshold.
    int right = -1;
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The faintest edge of a shadow does not count.
            if (qAlpha(line[x]) > 24) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // The last column and row are inclusive, hence the + 1: columns 10 to 109 at ratio 2 give a
    // left of 5 and a width of 50 points.
    const QRectF ink = right < 0 ? QRectF()
                                 : QRectF(left / ratio, top / ratio, (right + 1 - left) / ratio,
                                          (bottom + 1 - top) / ratio);
    return *inks.insert(key, ink);
}

/// How much smaller than `scale` the plant is drawn so that its ink stays inside `room`, and where its picture
/// goes then: a plant that keeps within the room is drawn as it is; one whose tail or paws reach out of it (the
/// parrot's tail under its perch, a cat's tail to the side) is shrunk and moved just enough.
std::pair<double, QPointF> shopPreviewFit(const QRectF& stage, double scale, TreeSpecies species, qreal ratio,
                                          const QRectF& room)
{
    const QPointF origin = PlantPixmapCache::placement(stage, scale).topLeft();
    // The ink is measured from the picture's corner, so it is shifted to where that picture would
    // be painted before being compared with the room.
    const QRectF ink = shopPictureInk(species, scale, ratio).translated(origin);
    if (ink.isEmpty() || room.contains(ink))
        return {scale, origin};
    // The tighter side decides: ink 80 wide in a room of 66 gives 0.825, so scale 0.3 becomes
    // 0.2475. The cap of 1 means a plant that is only off to one side is moved without being
    // enlarged.
    const double factor = std::min({1.0, room.width() / ink.width(), room.height() / ink.height()});
    const double fitted = scale * factor;
    // The ink at the fitted scale, kept where it was as far as the room allows.
    const QSizeF size = ink.size() * factor;
    // Keeps the ink's centre across the card, then pushes it in only as far as the nearer side
    // needs.
    const double x = std::clamp(ink.center().x() - size.width() / 2, room.left(), room.right() - size.width());
    // Keeps the ink's bottom where it was, or lifts it to the room's bottom if it hung below, so a
    // shrunk plant does not float above its ground.
    const double y = std::clamp(std::min(ink.bottom(), room.bottom()) - size.height(), room.top(),
                                room.bottom() - size.height());
    // Measured again at the fitted scale, because the plant is rendered anew there and its edges
    // fall on other pixels. Subtracting this offset turns the wanted ink position into the
    // picture's top left corner.
    const QPointF inkAtFitted = shopPictureInk(species, fitted, ratio).topLeft();
    return {fitted, QPointF(x, y) - inkAtFitted};
}

void paintShopPreview(QPainter& painter, const QRectF& stage, double scale, const ShopCardParams& params,
                      const CardLook& look, const TextStyle& lockStyle, double lockPadding, const QRectF& room)
{
    const qreal ratio = shopPaintRatio(painter);
    const auto [fitted, topLeft] = shopPreviewFit(stage, scale, params.species, ratio, room);
    const QPixmap picture = PlantPixmapCache::pixmap(params.species, fitted, ratio);
    painter.save();
    // Multiplied into the current opacity, so a card painted inside a faded view fades with it.
    // The restore below ends this before the lock is drawn, which keeps the lock at the painter's
    // own opacity.
    painter.setOpacity(painter.opacity() * look.previewOpacity);
    // At its own size: a picture drawn for this ratio is never scaled again.
    painter.drawPixmap(topLeft, picture);
    painter.restore();
    if (look.locked) {
        const double glyph = QFontMetricsF(lockStyle.font(params.base)).height();
        // Anchored to the stage's top right corner, not to the picture, so the lock stays put when
        // a plant is shrunk or moved.
        const QRectF box(stage.right() - lockPadding - glyph, stage.top() + lockPadding, glyph, glyph);
        SymbolIcon::paint(painter, box, u"lock.fill", UiColor::secondary(params.palette));
    }
}

/// The description's lines at `width`.
QStringList legendaryDescriptionLines(const QFont& font, double width)
{
    QStringList lines;
    const QString text = ShopCard::legendaryDescription();
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Each line needs its width before the next one is created, since that decides where the
        // following text starts. The floor of 1 keeps a very narrow card from asking for a zero or
        // negative width.
        line.setLineWidth(std::max(1.0, width));
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

QFont legendaryMarkFont(const QFont& base)
{
    QFont font = TextStyle(TextStyle::caption2, QFont::Black).font(base);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    return font;
}

// The measured text column of the wide card, used both to find the card's height and to place its
// lines.
struct LegendaryTextLayout
{
    double textLeft = 0;
    double textWidth = 0;
    double markHeight = 0;
    double nameHeight = 0;
    QStringList description;
    double descriptionLine = 0;
    double statusHeight = 0;
    double height() const
    {
        // Three gaps separate the four blocks: mark, name, description and status. The painter
        // steps down by the same amounts, so a change to one must be made in the other.
        return markHeight + nameHeight + description.size() * descriptionLine + statusHeight +
               3 * ShopCard::smallSpacing;
    }
};

LegendaryTextLayout legendaryTextLayout(double width, const ShopCardParams& params)
{
    LegendaryTextLayout layout;
    layout.textLeft = ShopCard::widePadding + ShopCard::widePreview + ShopCard::wideSpacing;
    // What remains beside the preview: at width 358 the text starts at 12 + 76 + 14 = 102 and gets
    // 358 - 102 - 12 = 244.
    layout.textWidth = std::max(1.0, width - layout.textLeft - ShopCard::widePadding);
    layout.markHeight = QFontMetricsF(legendaryMarkFont(params.base)).height();
    layout.nameHeight = QFontMetricsF(TextStyle(TextStyle::headline).font(params.base)).height();
    const QFont caption = TextStyle(TextStyle::caption).font(params.base);
    layout.description = legendaryDescriptionLines(caption, layout.textWidth);
    layout.descriptionLine = QFontMetricsF(caption).height();
    layout.statusHeight = StatusLine::size(params.status, params.base).height();
    return layout;
}

/// The small card's name set once per species and font: every frame of the shop sets the same names again.
const FittedName& fittedCardName(const ShopCardParams& params)
{
    // The returned reference points into this hash, and a later insertion may move its entries, so
    // finish with one name before asking for another.
    thread_local QHash<QString, FittedName> fitted;
    const QFont font = TextStyle(TextStyle::caption, QFont::DemiBold).font(params.base);
    const QString name = speciesName(params.species);
    // The font is part of the key, so a changed application font is fitted afresh instead of
    // reusing lines wrapped for the old one.
    const QString key = font.key() + QLatin1Char('|') + name;
    auto found = fitted.constFind(key);
    if (found == fitted.constEnd())
        found = fitted.insert(key, fitName(name, font, ShopCard::nameWidth));
    return *found;
}

} // namespace

QString ShopCard::legendaryDescription()
{
    return QStringLiteral("Glowing runes, golden fireflies, and it lights up the night.");
}

double ShopCard::legendaryHeight(double width, const ShopCardParams& params)
{
    // The preview sets the minimum: 2 × 12 + 76 = 100 points, exceeded only when the text column
    // is taller than 76.
    return 2 * widePadding + std::max(widePreview, legendaryTextLayout(width, params).height());
}

void paintTreeCard(QPainter& painter, const QRectF& rect, const ShopCardParams& params)
{
    const CardLook look = CardLook::of(params.status, false);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    paintShopCardFrame(painter, rect, look, params.palette);

    const FittedName& name = fittedCardName(params);
    const double lineHeight = QFontMetricsF(name.font).height();
    const double nameHeight = lineHeight * name.lines.size();
    const double statusHeight = StatusLine::size(params.status, params.base).height();
    // The height of the whole stack, measured before anything is placed so that it can be centred.
    // A two-line name makes it taller and moves the preview up.
    const double content = ShopCard::smallPreview + nameHeight + statusHeight + 2 * ShopCard::smallSpacing;
    double y = rect.top() + (rect.height() - content) / 2;

    const QRectF stage(rect.center().x() - ShopCard::smallPreview / 2, y, ShopCard::smallPreview,
                       ShopCard::smallPreview);
    // The plant keeps off the card's edges and out of the name's line.
    const QRectF room(rect.left() + ShopCard::previewInset, rect.top() + ShopCard::previewInset,
                      rect.width() - 2 * ShopCard::previewInset,
                      stage.bottom() + ShopCard::smallSpacing - 1 - (rect.top() + ShopCard::previewInset));
    paintShopPreview(painter, stage, ShopCard::smallPreviewScale, params, look, TextStyle::caption2, 3, room);
    y += ShopCard::smallPreview + ShopCard::smallSpacing;

    painter.setFont(name.font);
    painter.setPen(params.palette.color(QPalette::WindowText));
    // Steps by the fitted font's line height, which may be smaller than the caption's, so the
    // status line follows directly under a shrunk name.
    for (const QString& line : name.lines) {
        painter.drawText(QRectF(rect.left(), y, rect.width(), lineHeight), Qt::AlignHCenter | Qt::AlignVCenter, line);
        y += lineHeight;
    }
    y += ShopCard::smallSpacing;
    StatusLine::paint(painter, QRectF(rect.left(), y, rect.width(), statusHeight), params.status, params.palette,
                      params.base, Qt::AlignHCenter);
    painter.restore();
}

void paintLegendaryCard(QPainter& painter, const QRectF& rect, const ShopCardParams& params)
{
    const CardLook look = CardLook::of(params.status, true);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    paintShopCardFrame(painter, rect, look, params.palette);

    const QRectF stage(rect.left() + ShopCard::widePadding, rect.center().y() - ShopCard::widePreview / 2,
                       ShopCard::widePreview, ShopCard::widePreview);
    // Reaches past the stage to 1 point before the text column: with the card's left at 0, the
    // stage ends at 88, the room at 101 and the text starts at 102.
    const QRectF room(rect.left() + ShopCard::previewInset, rect.top() + ShopCard::previewInset,
                      stage.right() + ShopCard::wideSpacing - 1 - (rect.left() + ShopCard::previewInset),
                      rect.height() - 2 * ShopCard::previewInset);
    paintShopPreview(painter, stage, ShopCard::widePreviewScale, params, look, TextStyle::caption, 2, room);

    // Uses the full card width, as `legendaryHeight` does, so the description wraps into the same
    // lines that the height was computed for.
    const LegendaryTextLayout layout = legendaryTextLayout(rect.width(), params);
    const double left = rect.left() + layout.textLeft;
    // The text column is centred on its own, so it stays level with the preview whichever of the
    // two is taller.
    double y = rect.center().y() - layout.height() / 2;

    painter.setFont(legendaryMarkFont(params.base));
    painter.setPen(coinGold());
    painter.drawText(QRectF(left, y, layout.textWidth, layout.markHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("LEGENDARY"));
    y += layout.markHeight + ShopCard::smallSpacing;

    const QFont headline = TextStyle(TextStyle::headline).font(params.base);
    painter.setFont(headline);
    painter.setPen(params.palette.color(QPalette::WindowText));
    painter.drawText(QRectF(left, y, layout.textWidth, layout.nameHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(headline).elidedText(speciesName(params.species), Qt::ElideRight, layout.textWidth));
    y += layout.nameHeight + ShopCard::smallSpacing;

    painter.setFont(TextStyle(TextStyle::caption).font(params.base));
    painter.setPen(UiColor::secondary(params.palette));
    for (const QString& line : layout.description) {
        painter.drawText(QRectF(left, y, layout.textWidth, layout.descriptionLine), Qt::AlignLeft | Qt::AlignVCenter,
                         line);
        y += layout.descriptionLine;
    }
    y += ShopCard::smallSpacing;
    StatusLine::paint(painter, QRectF(left, y, layout.textWidth, layout.statusHeight), params.status, params.palette,
                      params.base, Qt::AlignLeft);
    painter.restore();
}

void paintCardFocusRing(QPainter& painter, const QRectF& rect, const QPalette& palette)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette.color(QPalette::Highlight), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // The half point puts the 1-point pen's centre between whole coordinates, so straight edges
    // stay crisp at ratio 1.
    painter.drawRoundedRect(rect.adjusted(3.5, 3.5, -3.5, -3.5), ShopCard::cornerRadius - 3, ShopCard::cornerRadius - 3);
    painter.restore();
}

} // namespace wren
