#include "Features/Focus/Art/IllustratedTree.h"

namespace wren {

void paintIllustratedTree(QPainter&, const QRectF&, const IllustratedTreeParams&)
{
    // The mature plants come with their own drawings; until then the later stages show their ground shadow.
}

} // namespace wren
