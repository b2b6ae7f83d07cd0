#include "Features/Focus/Art/EdgeClipSwitch.h"

#include <QPainter>

namespace wren {

EdgeClipSwitch::EdgeClipSwitch(QPainter& painter, const EdgeClip* clip)
    : m_painter(painter), m_clip(clip), m_outlineTransform(painter.worldTransform())
{
}

void EdgeClipSwitch::clipFor(const QRect& devicePixels)
{
    if (!m_clip || !m_clip->reaches(devicePixels))
        clipTo(Clip::none);
    else
        clipTo(m_clip->needsOutline(devicePixels) ? Clip::outline : Clip::box);
}

void EdgeClipSwitch::clipAll()
{
    clipTo(m_clip ? Clip::outline : Clip::none);
}

void EdgeClipSwitch::clipTo(Clip clip)
{
    if (clip == Clip::none) {
        if (m_on)
            m_painter.setClipping(false);
        m_on = false;
        return;
    }
    // The outline clips a shape clear of its curves exactly as its rectangle does, so once set it serves both.
    const bool held = m_set == Clip::outline || m_set == clip;
    if (held) {
        if (!m_on)
            m_painter.setClipping(true);
        m_on = true;
        return;
    }
    const QTransform now = m_painter.worldTransform();
    if (clip == Clip::outline) {
        m_painter.setWorldTransform(m_outlineTransform);
        m_painter.setClipPath(m_clip->outline, Qt::ReplaceClip);
    } else {
        // In device pixels: the world transform that undoes the painter's own device transform.
        m_painter.setWorldTransform((now.inverted() * m_painter.deviceTransform()).inverted());
        m_painter.setClipRect(m_clip->box, Qt::ReplaceClip);
    }
    m_painter.setWorldTransform(now);
    m_set = clip;
    m_on = true;
}

} // namespace wren
