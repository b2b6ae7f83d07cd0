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
    qint64 scaleMilli;
    qint64 ratioMilli;
    bool operator==(const PlantPictureKey&) const = default;
};

size_t qHash(const PlantPictureKey& key, size_t seed = 0) noexcept
{
    return qHashMulti(seed, static_cast<int>(key.species), key.scaleMilli, key.ratioMilli);
}

QHash<PlantPictureKey, QPixmap>& plantPictures()
{
    static QHash<PlantPictureKey, QPixmap> pictures;
    return pictures;
}

qint64 milli(qreal value)
{
    return static_cast<qint64>(std::llround(value * 1000));
}

QPixmap renderPlantPicture(TreeSpecies species, qreal scale, qreal ratio)
{
    const QRectF bounds = TreeArt::bleedBounds;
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
    const auto found = pictures.constFind(key);
    if (found != pictures.constEnd())
        return *found;
    const QPixmap picture = renderPlantPicture(species, scale, ratio);
    pictures.insert(key, picture);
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
    plantPictures().clear();
}

int size()
{
    return static_cast<int>(plantPictures().size());
}

} // namespace wren::PlantPixmapCache
