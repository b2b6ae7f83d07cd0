/*
 * Paints a still plant, either from the shared picture cache when it is grown or directly when it
 * has a progress. setPlant() changes what is shown and asks for a repaint, and preparePicture()
 * can fill the cache beforehand.
 */
#include "Features/Home/PlantThumbnail.h"

#include "Features/Focus/Art/TreeArt.h"
#include "Features/Focus/Art/TreeLabel.h"
#include "Features/Focus/PlantPixmapCache.h"

#include <QPainter>

namespace wren {

PlantThumbnail::PlantThumbnail(int side, double scale, QWidget* parent) : QWidget(parent), m_scale(scale)
{
    setFixedSize(side, side);
    // Clicks go through to the widget underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(TreeLabel::text(m_species, 1.0, false));
}

void PlantThumbnail::setPlant(TreeSpecies species, std::optional<double> progress)
{
    // Setting the same plant again costs no repaint.
    if (species == m_species && progress == m_progress)
        return;
    m_species = species;
    m_progress = progress;
    // A screen reader hears the plant as the plant view says it.
    setAccessibleName(TreeLabel::text(species, progress.value_or(1.0), false));
    update();
}

void PlantThumbnail::preparePicture()
{
    // Asks with the same species, scale and pixel ratio as paintEvent(); the result is not needed
    // here. A growing plant does not use the cache.
    if (!m_progress)
        PlantPixmapCache::pixmap(m_species, m_scale, devicePixelRatioF());
}

void PlantThumbnail::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const double stageSide = TreeArt::frameSize * m_scale;
    // The stage may be larger than the widget: 200 at scale 0.25 is 50, which in a side of 40
    // starts at 20 - 25 = -5 and is cut evenly all round.
    const QRectF stage(QPointF(width() / 2.0 - stageSide / 2, height() / 2.0 - stageSide / 2),
                       QSizeF(stageSide, stageSide));
    if (!m_progress) {
        const QPixmap picture = PlantPixmapCache::pixmap(m_species, m_scale, devicePixelRatioF());
        // The source is the whole picture in its own pixels, fitted to the target whatever the
        // pixel ratio.
        painter.drawPixmap(PlantPixmapCache::placement(stage, m_scale), picture, QRectF(picture.rect()));
        return;
    }
    TreeParams params;
    params.species = m_species;
    params.progress = *m_progress;
    params.wind = WindSample::calm();
    paintTree(painter, stage, params);
}

} // namespace wren
