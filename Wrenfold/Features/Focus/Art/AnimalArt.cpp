#include "Features/Focus/Art/AnimalArt.h"

namespace wren {

void paintAnimal(QPainter&, const QRectF&, const AnimalParams&)
{
    // The animals come with their own drawings; until then an animal shows its ground shadow.
}

} // namespace wren
