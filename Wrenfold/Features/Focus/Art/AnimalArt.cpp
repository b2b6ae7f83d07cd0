/*
 * Hands the drawing straight to AnimalView, so callers need only the parameter struct.
 */
#include "Features/Focus/Art/AnimalArt.h"

#include "Features/Focus/Art/AnimalView.h"

namespace wren {

void paintAnimal(QPainter& painter, const QRectF& box, const AnimalParams& params)
{
    AnimalView::paint(painter, box, params);
}

} // namespace wren
