/*
 * Draws a row of plants with their medals and a hover card, and keeps the widget state that
 * decides what a frame shows. The setters and pointer handlers store that state and schedule a
 * repaint; paintEvent copies it into a ForestStripParams and hands it to paintForestStrip, which
 * then layers ground, plants, medals and card in that order. The range of plants it returns is
 * kept for later queries. One helper fills the card's contents for both the painting and the text
 * query, so the two agree for the same hovered index.
 */
#include "Features/Focus/Trophy/ForestStrip.h"

#include "Features/Focus/Art/AnimalKind.h"
#include "Features/Focus/PlantPixmapCache.h"
#include "Features/Focus/Trophy/Medal.h"
#include "Features/Focus/Trophy/SessionCard.h"
#include "Features/Focus/Trophy/TrophyGeometry.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace wren {

namespace {

constexpr double kMedalStackGap = 2;
/// Qt's raster engine hands a batch of about 96 spans or more to its thread pool and waits, which costs a scroll
/// frame more than the drawing. A picture drawn without antialiasing makes one span a device row, so each plant
/// is drawn through clips of at most 90 device rows; within a clip its pixels are those of one draw. (The
/// picture's rim is its transparent bleed, so antialiasing its edges changed no pixel.)
constexpr double kStripPlantBandRows = 90;

// Repeats the same full draw once per band, each time behind a clip that lets one band through.
// Target and source stay the same throughout, so the picture's scaling does not shift at the
// seams.
void drawStripPlantInBands(QPainter& painter, const QRectF& target, const QPixmap& picture)
{
    const QRectF source(QPointF(0, 0), picture.size());
    const QTransform& device = painter.deviceTransform();
    // The band arithmetic needs a plain scale and offset with both factors positive. A rotated,
    // sheared, mirrored or collapsed transform gets a single unbanded draw, which also keeps the
    // divisions below from meeting zero.
    if (device.type() > QTransform::TxScale || device.m11() <= 0 || device.m22() <= 0) {
        painter.drawPixmap(target, picture, source);
        return;
    }
    const QRectF mapped = device.mapRect(target);
    const double rowHeight = 1 / device.m22();
    const double pixelWidth = 1 / device.m11();
    const auto toLogicalY = [&](double y) { return (y - device.dy()) / device.m22(); };
    const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Starting on a whole device row puts the seams between pixel rows, so neighbouring clips meet
    // without gap or overlap. A picture mapped to rows 10.4 to 200 gets bands at 10, 100 and 190;
    // with a vertical factor of 2 and no offset, row 100 is logical y 50 and a band is 45 high.
    for (double row = std::floor(mapped.top()); row < mapped.bottom(); row += kStripPlantBandRows) {
        painter.save();
        // The extra device pixel on either side keeps the clip from shaving the picture's left and
        // right edges. Intersecting preserves a clip already in force, such as the region being
        // repainted.
        painter.setClipRect(QRectF(target.left() - pixelWidth, toLogicalY(row), target.width() + 2 * pixelWidth,
                                   kStripPlantBandRows * rowHeight),
                            Qt::IntersectClip);
        painter.drawPixmap(target, picture, source);
        painter.restore();
    }
    // The hint was changed outside the per-band save and restore, so it must be put back by hand
    // for whatever is drawn next.
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
}

void paintStripPlant(QPainter& painter, const TrophyForest::Plant& plant, const ForestStripParams& params)
{
    const bool animal = animalKind(plant.species).has_value();
    const double scale = TrophyGeometry::plantDrawScale(plant, animal);
    const QRectF stage = TrophyGeometry::plantStageRect(plant, animal, params.height);
    const QPixmap picture = PlantPixmapCache::pixmap(plant.species, TrophyGeometry::pictureScale,
                                                     params.devicePixelRatio);
    drawStripPlantInBands(painter, PlantPixmapCache::placement(stage, scale), picture);
}

void paintStripMedals(QPainter& painter, const TrophyForest::Plant& plant, const ForestStripParams& params)
{
    // Shared empty lists for a plant that has no entry in one of the two tables.
    static const QList<TrophyBadges::Record> noRecords;
    static const QList<TrophyAchievements::Achievement> noAchievements;
    const ForestData& data = *params.data;
    const auto records = data.records.constFind(plant.id);
    const auto achievements = data.achievements.constFind(plant.id);
    const TrophyGeometry::MedalStack stack =
        TrophyGeometry::medalStack(records == data.records.constEnd() ? noRecords : *records,
                                   achievements == data.achievements.constEnd() ? noAchievements : *achievements);
    const int count = stack.count();
    if (count == 0)
        return;
    QList<Medal> medals;
    for (const TrophyBadges::Record record : stack.records)
        medals.append(Medal::record(record));
    // Appended last, so the featured achievement sits below the records.
    if (stack.featured)
        medals.append(Medal::achievement(*stack.featured));
    QList<QSizeF> sizes;
    // One gap fewer than there are medals. Three medals 17 high total 3 * 17 + 2 * 2 = 55, so the
    // first starts 27.5 above the stack's centre.
    double total = kMedalStackGap * (count - 1);
    for (const Medal& medal : medals) {
        sizes.append(medalSize(medal, params.base));
        total += sizes.last().height();
    }
    double y = TrophyGeometry::medalCentreY(plant.depth, count, params.height) - total / 2;
    for (qsizetype i = 0; i < medals.size(); ++i) {
        paintMedal(painter, QRectF(plant.x - sizes[i].width() / 2, y, sizes[i].width(), sizes[i].height()), medals[i],
                   params.base);
        y += sizes[i].height() + kMedalStackGap;
    }
}

// Needs non-null data and an index within the plants; both callers check this first. The card
// borrows pointers to the courses and calendar, so it must not outlive the data.
SessionCardParams stripCardParams(qint64 index, const ForestStripParams& params)
{
    const ForestData& data = *params.data;
    const TrophyForest::Plant& plant = data.plants[index];
    SessionCardParams card;
    card.plant = plant;
    card.number = index + 1;
    card.total = data.plants.size();
    // The course stays unset both for a plant without a group and for a group id not found in the
    // table; the card then reads "No course".
    if (plant.groupID) {
        const auto found = data.courses.constFind(*plant.groupID);
        if (found != data.courses.constEnd())
            card.course = *found;
    }
    card.records = data.records.value(plant.id);
    card.achievements = data.achievements.value(plant.id);
    card.courses = &data.courses;
    card.calendar = &data.calendar;
    card.palette = params.palette;
    card.base = params.base;
    return card;
}

} // namespace

TrophyForest::IndexRange paintForestStrip(QPainter& painter, const QRectF& rect, const ForestStripParams& params)
{
    painter.save();
    painter.fillRect(TrophyGeometry::lightBand(rect.width(), params.height).translated(rect.left(), 0),
                     TrophyGeometry::lightBandColor(params.night).toQColor());
    painter.fillRect(TrophyGeometry::darkBand(rect.width(), params.height).translated(rect.left(), 0),
                     TrophyGeometry::darkBandColor(params.night).toQColor());
    // The ground is already painted here, so an empty forest still shows its bands. The painter
    // state must be restored on this early exit too.
    if (!params.data || params.data->plants.isEmpty()) {
        painter.restore();
        return {};
    }
    const QList<TrophyForest::Plant>& plants = params.data->plants;
    const TrophyForest::IndexRange range = TrophyForest::visibleRange(plants.size(), params.scrollX,
                                                                      params.viewWidth, TrophyGeometry::rangeBuffer);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    // Back to front: a plant whose foot lies lower stands in front; equal depths keep the row's order.
    std::vector<qint64> order;
    // Clamped at zero because a negative difference would turn into a huge size_t.
    order.reserve(static_cast<size_t>(std::max<qint64>(0, range.upper - range.lower)));
    for (qint64 i = range.lower; i < range.upper; ++i)
        order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](qint64 a, qint64 b) { return plants[a].depth < plants[b].depth; });
    for (const qint64 i : order)
        paintStripPlant(painter, plants[i], params);
    // A second pass after all the plants, so that no plant in front can cover a neighbour's medal.
    for (qint64 i = range.lower; i < range.upper; ++i)
        paintStripMedals(painter, plants[i], params);

    // The card goes on top of everything. Its index is checked against the whole row rather than
    // the painted range.
    if (params.hovered && *params.hovered >= 0 && *params.hovered < plants.size()) {
        const SessionCardParams card = stripCardParams(*params.hovered, params);
        const QSizeF size = sessionCardSize(card);
        const TrophyForest::Plant& plant = plants[*params.hovered];
        const QPointF centre(plant.x, TrophyGeometry::cardCentreY(plant, params.height));
        paintSessionCard(painter, QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size), card);
    }
    painter.restore();
    return range;
}

ForestStrip::ForestStrip(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("forestStrip"));
    // Without tracking, Qt sends move events only while a button is held, and hovering would not
    // work.
    setMouseTracking(true);
    setAutoFillBackground(false);
}

void ForestStrip::setData(std::shared_ptr<const ForestData> data)
{
    m_data = std::move(data);
    // Hover is a position in the row, so it is dropped when the new row is too short: index 5 does
    // not survive a row of 5 plants. An index that still fits is kept.
    if (m_hovered && (!m_data || *m_hovered >= m_data->plants.size()))
        m_hovered.reset();
    update();
}

void ForestStrip::setNight(double night)
{
    if (night == m_night)
        return;
    m_night = night;
    update();
}

void ForestStrip::setVisiblePart(double scrollX, double viewWidth)
{
    if (scrollX == m_scrollX && viewWidth == m_viewWidth)
        return;
    m_scrollX = scrollX;
    m_viewWidth = viewWidth;
    update();
}

void ForestStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    ForestStripParams params;
    params.data = m_data.get();
    params.scrollX = m_scrollX;
    // Until a positive width has been set, the whole widget counts as visible.
    params.viewWidth = m_viewWidth > 0 ? m_viewWidth : width();
    params.height = height();
    params.night = m_night;
    params.hovered = m_hovered;
    params.devicePixelRatio = devicePixelRatioF();
    params.palette = palette();
    params.base = font();
    // The range follows from the visible part, not from the event's region, so a partial repaint
    // records the same range as a full one.
    m_lastPainted = paintForestStrip(painter, rect(), params);
}

// Fills in just the parameters that stripCardParams reads; size, night and scroll position have no
// effect on the texts.
QStringList ForestStrip::hoverCardTexts() const
{
    if (!m_data || !m_hovered || *m_hovered < 0 || *m_hovered >= m_data->plants.size())
        return {};
    ForestStripParams params;
    params.data = m_data.get();
    params.palette = palette();
    params.base = font();
    return sessionCardTexts(stripCardParams(*m_hovered, params));
}

void ForestStrip::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    if (!m_data)
        return;
    setHovered(TrophyForest::plantIndex(event->position().x(), m_data->plants, TrophyGeometry::hoverReach));
}

void ForestStrip::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    setHovered(std::nullopt);
}

// Moving within the reach of the same plant ends at the comparison, so it neither repaints nor
// raises the counter.
void ForestStrip::setHovered(std::optional<qint64> index)
{
    if (index == m_hovered)
        return;
    m_hovered = index;
    ++m_hoverRepaints;
    update();
}

} // namespace wren
