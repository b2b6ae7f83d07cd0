#pragma once

#include "WrenCore/Calendar.h"

#include <QWidget>

#include <functional>

namespace wren {

class ArtEnvironment;
class Clock;
class GardenScene;

/// The garden of the set-up, session and result views: a `GardenScene` between 260 and 400 points tall (320
/// when there is room), as wide as its column.
class Garden final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int minimumGardenHeight = 260;
    static constexpr int idealGardenHeight = 320;
    static constexpr int maximumGardenHeight = 400;

    /// `clock` and `environment` outlive the garden.
    Garden(const Clock& clock, ArtEnvironment& environment, std::function<Calendar()> calendar,
           QWidget* parent = nullptr);
    ~Garden() override;

    GardenScene& scene() const { return *m_scene; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    GardenScene* m_scene;
};

} // namespace wren
