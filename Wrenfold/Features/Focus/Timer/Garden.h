#pragma once

#include "WrenCore/Calendar.h"

#include <QMargins>
#include <QWidget>

#include <functional>

class QBoxLayout;

namespace wren {

class ArtEnvironment;
class Clock;
class GardenScene;

/// The garden of the set-up, session and result views: a `GardenScene` whose card is between 260 and 400 points
/// tall (320 when there is room) and as wide as its column; on a page too short for that beside the rows under it
/// (a large desktop font in the smallest window) the card alone gives way, down to 180, so the rows keep their
/// sizes and spacing. The card's shadow takes no room in the layout: the
/// garden is laid out by its card (`addTo`) and the widget reaches `shadowRoom` beyond it, into the padding
/// around the column and the spacing under the garden.
class Garden final : public QWidget
{
    Q_OBJECT

public:
    /// The card's heights.
    static constexpr int minimumGardenHeight = 260;
    /// The least the card gives way to once the padding around the column has yielded (`PhaseHost`).
    static constexpr int leastGardenHeight = 180;
    static constexpr int idealGardenHeight = 320;
    static constexpr int maximumGardenHeight = 400;
    /// How far the widget reaches beyond its card: the scene's room for the shadow (radius 12, 6 down).
    static constexpr QMargins shadowRoom{18, 12, 18, 24};
    /// The room a view holding a garden keeps around its column, as its layout's margins, so the shadow is not
    /// cut at the view's edges. The shadow's foot lies in the spacing under the garden instead.
    static constexpr QMargins viewRoom{shadowRoom.left(), shadowRoom.top(), shadowRoom.right(), 0};

    /// `clock` and `environment` outlive the garden.
    Garden(const Clock& clock, ArtEnvironment& environment, std::function<Calendar()> calendar,
           QWidget* parent = nullptr);
    ~Garden() override;

    GardenScene& scene() const { return *m_scene; }

    /// Adds the garden to `layout` at the size of its card; the layout's widget must be the garden's parent.
    void addTo(QBoxLayout& layout);
    /// The card, in the parent's coordinates: where the layout placed the garden.
    QRect cardGeometry() const;

    /// The widget's sizes, shadow included.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    GardenScene* m_scene;
};

} // namespace wren
