#include "Features/Focus/ArtWidgets/GardenCardInterior.h"

#include <QPainter>

namespace wren {

GardenCardInterior::GardenCardInterior(std::function<void(QPainter&)> paint, QWidget* scene)
    : QWidget(scene), m_paint(std::move(paint))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void GardenCardInterior::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The scene's coordinates, so its picture lands on the same device pixels as when the scene paints it.
    painter.translate(-pos());
    m_paint(painter);
}

} // namespace wren
