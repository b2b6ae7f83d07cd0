#pragma once

#include "Features/Focus/Art/EdgeClip.h"

#include <QTransform>

class QPainter;

namespace wren {

/// Switches a painter's clip to an `EdgeClip`'s outline on and off as the shapes drawn need it, so the order of the
/// shapes stays: while no shape has reached a curve of the outline, its rectangle clips them; from the first that
/// does, the path is set once and then only switched on and off. The outline is in the coordinates of the painter's
/// world transform when the switch is made. The painter must have no clip of its own (the outline replaces it) and
/// must not be restored past the switch while the clip is on. No clip switches nothing.
class EdgeClipSwitch
{
public:
    EdgeClipSwitch(QPainter& painter, const EdgeClip* clip);

    /// Clips what is drawn next if a shape over `devicePixels` reaches the outline's edge, and draws it directly
    /// otherwise.
    void clipFor(const QRect& devicePixels);
    /// Clips everything drawn from here to the outline.
    void clipAll();

private:
    enum class Clip { none, box, outline };
    void clipTo(Clip clip);

    QPainter& m_painter;
    const EdgeClip* m_clip;
    QTransform m_outlineTransform;
    /// What the painter's clip holds (when on), and whether it is on.
    Clip m_set = Clip::none;
    bool m_on = false;
};

} // namespace wren
