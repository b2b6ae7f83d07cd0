#pragma once

#include "Features/Focus/Art/SkyModel.h"

#include <QRectF>

class QPainter;

namespace wren {

/// What the trophy room's sky shows: the sky of the moment, the clock hour that places the body and the cloud
/// cover that dims it.
struct SkyBodiesParams
{
    SkyModel::Sky sky;
    /// The wall-clock hour with its minutes as a fraction.
    double hour = 12;
    double cover = 0;
};

/// The stars (on a dark sky), then the sun or the moon with its glow on the arc across `rect`.
void paintSkyBodies(QPainter& painter, const QRectF& rect, const SkyBodiesParams& params);

} // namespace wren
