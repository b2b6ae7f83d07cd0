#include "Features/Focus/Art/Fireflies.h"

namespace wren {

void paintFireflies(QPainter&, const QRectF&, const FirefliesParams&)
{
    // The fireflies come with the other ambient effects.
}

} // namespace wren
