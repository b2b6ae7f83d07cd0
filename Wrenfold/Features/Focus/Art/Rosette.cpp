#include "Features/Focus/Art/Rosette.h"

namespace wren {

void paintRosette(QPainter&, const QRectF&, const RosetteParams&)
{
    // The rosette drawings come with the young-stage views; until then the young stage shows its ground shadow.
}

} // namespace wren
