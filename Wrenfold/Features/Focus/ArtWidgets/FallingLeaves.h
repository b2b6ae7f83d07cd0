#pragma once

#include "Features/Focus/Art/Rgb.h"
#include "Features/Focus/ArtWidgets/OneShotOverlay.h"

namespace wren {

/// The six leaves that fall from a plant whose session failed, tumbling and fading over 3.6 s; the result screen
/// passes the species' greyed leaf colour and stacks it over the plant.
class FallingLeaves final : public OneShotOverlay
{
    Q_OBJECT

public:
    FallingLeaves(const Clock& clock, ArtEnvironment& environment, const Rgb& color, QObject* parent = nullptr);

    const Rgb& color() const { return m_color; }

protected:
    void paintAt(QPainter& painter, const QRectF& box, double elapsed) override;

private:
    Rgb m_color;
};

} // namespace wren
