/*
 * Renders still plant pictures on demand and shares them through one process-wide store. A request
 * turns its species, scale and ratio into a key; a hit refreshes that entry's use stamp, while a
 * miss renders, stores, adds to the byte total and then evicts down to the budget. Sizes and
 * positions both come from `TreeArt::bleedBounds`, so a picture drawn at `placement` lines up with
 * its stage. The store has no lock, so its callers must stay on one thread.
 */
#include "Features/Focus/PlantPixmapCache.h"

#include "Features/Focus/Art/TreeArt.h"
#include "WrenCore/Focus/TreeStage.h"

#include <QHash>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace wren::PlantPixmapCache {

namespace {

struct PlantPictureKey
{
    TreeSpecies species;
    // Thousandths, so keys compare as whole numbers: 0.38 becomes 380, and scales that round to
    // the same thousandth share one picture.
    qint64 scaleMilli;
    qint64 ratioMilli;
    bool operator==(const PlantPictureKey&) const = default;
};

size_t qHash(const PlantPictureKey& key, size_t seed = 0) noexcept
{
    return qHashMulti(seed, static_cast<int>(key.species), key.scaleMilli, key.ratioMilli);
}

struct PlantPicture
{
    QPixmap pixmap;
    // The value of `uses` at the last request; a smaller stamp means the picture has gone unused
    // for longer.
    quint64 lastUse = 0;
};

struct PlantPictures
{
    QHash<PlantPictureKey, PlantPicture> entries;
    std::size_t bytes = 0;
    quint64 uses = 0;
};

PlantPictures& plantPictures()
{
    static PlantPictures pictures;
    return pictures;
}

std::size_t pictureBytes(const QPixmap& pixmap)
{
    // Counts device pixels: 149 × 168 at 32 bits is 100,128 bytes. Adding and evicting both use
    // this sum, which keeps the running total balanced.
    return static_cast<std::size_t>(pixmap.width()) * static_cast<std::size_t>(pixmap.height()) *
           static_cast<std::size_t>(std::max(1, pixmap.depth() / 8));
}

/// Drops the least recently used pictures until the rest fit the budget; `keep` (the one just asked for) stays
/// whatever its size, so a screen always gets its picture.
void evictOver(PlantPictures& pictures, const PlantPictureKey& keep)
{
    // With more than one entry left, at least one is not `keep`, so the scan is sure to find an
    // `oldest` to erase.
    while (pictures.bytes > byteBudget && pictures.entries.size() > 1) {
        auto oldest = pictures.entries.end();
        for (auto it = pictures.entries.begin(); it != pictures.entries.end(); ++it) {
            if (!(it.key() == keep) && (oldest == pictures.entries.end() || it->lastUse < oldest->lastUse))
                oldest = it;
        }
        pictures.bytes -= pictureBytes(oldest->pixmap);
        pictures.entries.erase(oldest);
    }
}

qint64 milli(qreal value)
{
    return static_cast<qint64>(std::llround(value * 1000));
}

QPixmap renderPlantPicture(TreeSpecies species, qreal scale, qreal ratio)
{
    const QRectF bounds = TreeArt::bleedBounds;
    // Rounded up so that a fraction of a pixel is not cut off: a 248-point width at scale 0.3 and
    // ratio 2 is 148.8, which gives 149. The floor of 1 avoids a null pixmap for tiny scales.
    const int width = std::max(1, static_cast<int>(std::ceil(bounds.width() * scale * ratio)));
    const int height = std::max(1, static_cast<int>(std::ceil(bounds.height() * scale * ratio)));
    QPixmap pixmap(width, height);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);

    TreeParams params;
    params.species = species;
    params.progress = TreeStage(TreeStage::grown).representativeProgress();
    params.wind = WindSample::calm();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(scale, scale);
    // Applied in stage units, since the scale is already set: the bleed's top left corner lands on
    // the pixmap's origin, and the stage keeps its margin.
    painter.translate(-bounds.topLeft());
    paintTree(painter, QRectF(0, 0, TreeArt::frameSize, TreeArt::frameSize), params);
    painter.end();
    return pixmap;
}

} // namespace

QPixmap pixmap(TreeSpecies species, qreal scale, qreal devicePixelRatio)
{
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const PlantPictureKey key{species, milli(scale), milli(ratio)};
    auto& pictures = plantPictures();
    const auto found = pictures.entries.find(key);
    if (found != pictures.entries.end()) {
        found->lastUse = ++pictures.uses;
        return found->pixmap;
    }
    const QPixmap picture = renderPlantPicture(species, scale, ratio);
    pictures.entries.insert(key, PlantPicture{picture, ++pictures.uses});
    pictures.bytes += pictureBytes(picture);
    // Runs after the total includes the new picture; the key protects that picture from its own
    // eviction.
    evictOver(pictures, key);
    return picture;
}

QRectF placement(const QRectF& stage, qreal scale)
{
    const QRectF bounds = TreeArt::bleedBounds;
    return {stage.left() + bounds.left() * scale, stage.top() + bounds.top() * scale, bounds.width() * scale,
            bounds.height() * scale};
}

void clear()
{
    // The entries and their byte total must be reset together, or later evictions would work from
    // a wrong sum. The use counter may run on, since only the order of stamps matters.
    plantPictures().entries.clear();
    plantPictures().bytes = 0;
}

int size()
{
    return static_cast<int>(plantPictures().entries.size());
}

std::size_t bytes()
{
    return plantPictures().bytes;
}

} // namespace wren::PlantPixmapCache
