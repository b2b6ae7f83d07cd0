#pragma once

#include "Features/Focus/Trophy/TrophySky.h"

#include <QPixmap>
#include <QRectF>
#include <QSizeF>

#include <optional>

class QPainter;

namespace wren {

/// The trophy sky for a scene that repaints it on every scroll frame: the gradient and the sky bodies are kept as
/// one picture for as long as the sky, the hour, the cloud cover, the size and the pixel ratio stay; the clouds,
/// which drift, are drawn over it each time. Main thread only.
class TrophySkyCache
{
public:
    /// What `paintTrophySky` draws, from the kept picture where it can.
    void paint(QPainter& painter, const QRectF& rect, const TrophySkyParams& params);
    /// How often the picture was made (for tests).
    int renders() const { return m_renders; }

private:
    struct Key
    {
        SkyModel::Sky sky;
        double hour = 0;
        double cover = 0;
        QSizeF size;
        qreal ratio = 1;
        bool operator==(const Key&) const = default;
    };

    QPixmap m_picture;
    std::optional<Key> m_key;
    int m_renders = 0;
};

} // namespace wren
