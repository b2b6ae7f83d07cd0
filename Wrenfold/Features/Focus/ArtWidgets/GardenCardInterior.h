#pragma once

#include <QWidget>

#include <functional>

class QPainter;

namespace wren {

/// The middle of the garden card, between its rounded corners, where the card covers every pixel: an opaque child
/// of the scene that paints the scene's own picture there. Qt then paints neither the scene nor the widgets behind
/// it for a repaint inside it, such as a frame of the swaying plant, though they show nothing there. The scene hides
/// it while repaints across the card's width (weather, blown leaves) would be split between the two. Mouse events
/// pass through to the scene. Main thread only.
class GardenCardInterior final : public QWidget
{
public:
    /// `paint` draws the scene in the scene's coordinates.
    GardenCardInterior(std::function<void(QPainter&)> paint, QWidget* scene);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void(QPainter&)> m_paint;
};

} // namespace wren
