#include "Features/Focus/Art/EdgeClipSwitch.h"

#include <QPainter>

namespace wren {

EdgeClipSwitch::EdgeClipSwitch(QPainter& painter, const EdgeClip* clip)
    : m_painter(painter), m_clip(clip), m_outlineTransform(painter.worldTransform())
{
}

void EdgeClipSwitch::clipTo(bool on)
{
    if (on == m_clipOn)
        return;
    if (on && !m_clipSet) {
        const QTransform now = m_painter.worldTransform();
        m_painter.setWorldTransform(m_outlineTransform);
        m_painter.setClipPath(m_clip->outline, Qt::ReplaceClip);
        m_painter.setWorldTransform(now);
        m_clipSet = true;
    } else {
        m_painter.setClipping(on);
    }
    m_clipOn = on;
}

} // namespace wren
