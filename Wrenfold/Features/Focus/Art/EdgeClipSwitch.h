#pragma once

#include "Features/Focus/Art/EdgeClip.h"

#include <QTransform>

class QPainter;

namespace wren {

/// Switches a painter's clip to an `EdgeClip`'s outline on and off as the shapes drawn need it: the path is set
/// once, the first time one reaches the edge, then only switched, so the order of the shapes stays. The outline is
/// in the coordinates of the painter's world transform when the switch is made. The painter must have no clip of
/// its own (the outline replaces it) and must not be restored past the switch while the clip is on. No clip
/// switches nothing.
class EdgeClipSwitch
{
public:
    EdgeClipSwitch(QPainter& painter, const EdgeClip* clip);

    /// Clips what is drawn next if a shape over `devicePixels` reaches the outline's edge, and draws it directly
    /// otherwise.
    void clipFor(const QRect& devicePixels) { clipTo(m_clip != nullptr && m_clip->reaches(devicePixels)); }
    /// Clips everything drawn from here to the outline.
    void clipAll() { clipTo(m_clip != nullptr); }

private:
    void clipTo(bool on);

    QPainter& m_painter;
    const EdgeClip* m_clip;
    QTransform m_outlineTransform;
    bool m_clipSet = false;
    bool m_clipOn = false;
};

} // namespace wren
