#pragma once

#include "Features/Focus/Art/Rgb.h"
#include "Features/Focus/ArtWidgets/OneShotOverlay.h"

#include <vector>

namespace wren {

/// The eighteen leaves and sparkles that fly out of a plant whose session succeeded, over 1.55 s; the result
/// screen passes the species' light, mid and dark colours and stacks it over the plant. With no colours only
/// the sparkles fly.
class CelebrationBurst final : public OneShotOverlay
{
    Q_OBJECT

public:
    CelebrationBurst(const Clock& clock, ArtEnvironment& environment, std::vector<Rgb> colors,
                     QObject* parent = nullptr);

    const std::vector<Rgb>& colors() const { return m_colors; }

protected:
    void paintAt(QPainter& painter, const QRectF& box, double elapsed) override;

private:
    std::vector<Rgb> m_colors;
};

} // namespace wren
