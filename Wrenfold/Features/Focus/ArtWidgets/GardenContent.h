#pragma once

#include <QObject>
#include <QRectF>
#include <QString>

class QPainter;

namespace wren {

/// What stands in the garden's 200 × 200 box: a plant or an animal that paints itself and says when it needs
/// painting again. Its hosts (`TreeView`, `GardenScene`) tell it when it is on screen, so it animates only then.
class GardenContent : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// Draws the current frame with its 200 × 200 frame scaled into `box` (it may reach beyond it).
    virtual void paint(QPainter& painter, const QRectF& box) = 0;
    /// Whether a host shows it. Nothing animates until a host says true.
    virtual void setShown(bool shown) = 0;
    /// The spoken description of what it shows.
    virtual QString label() const = 0;

Q_SIGNALS:
    /// The picture (or the label) changed: hosts repaint.
    void changed();
};

} // namespace wren
