#include "Features/Focus/Art/Sapling.h"

namespace wren {

void paintSapling(QPainter&, const QRectF&, const SaplingParams&)
{
    // The sapling drawings come with the young-stage views; until then the young stage shows its ground shadow.
}

} // namespace wren
