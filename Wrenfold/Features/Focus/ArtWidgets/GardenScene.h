#pragma once

#include "Features/Focus/Art/GardenArt.h"
#include "Features/Focus/ArtWidgets/LegendaryCelebrationLayer.h"
#include "Features/Focus/ArtWidgets/WindLeavesLayer.h"
#include "Features/Shared/FrameTimer.h"
#include "WrenCore/Calendar.h"
#include "WrenCore/Focus/TreeSpecies.h"
#include "WrenCore/Instant.h"

#include <QMarginsF>
#include <QTimer>
#include <QTransform>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace wren {

class ArtEnvironment;
class Clock;
class GardenCardInterior;
class GardenContent;
class GardenRenderer;

/// The garden card around a session's plant or animal: a rounded card whose sky follows the local hour (stars and
/// the moon by night, the sun on its arc by day), three hills, the legendary glow behind the elder, the weather
/// layers and a veil in dark appearance, with the content standing on its bottom centre. It follows the clock
/// with a redraw every 60 s counted from when it was last shown (its timer stops while it is hidden or its window
/// cannot be seen), or shows one fixed moment. The content is painted as one
/// of the card's layers (never a child widget), scaled to the card's height and toned by the hour; its label is
/// the scene's accessible name and the scene's show and hide are passed on to it. The clouds and the rain or
/// snow, the wind leaves and the legendary celebration run their own timers only while they draw, the window can be
/// seen and motion is not reduced. Main thread only.
class GardenScene final : public QWidget
{
    Q_OBJECT

public:
    /// Where the card lies inside the widget: room for its shadow (radius 12, 6 points down).
    static constexpr QMarginsF cardMargins = GardenArt::shadowMargins;
    static constexpr int minuteIntervalMs = 60'000;
    static constexpr int cloudIntervalMs = 333;
    static constexpr int precipitationIntervalMs = 100;

    /// `clock` and `environment` outlive the scene; `calendar` gives the calendar the hour is read in (the app
    /// passes its current calendar), asked again at every redraw of the hour.
    GardenScene(const Clock& clock, ArtEnvironment& environment, std::function<Calendar()> calendar,
                QWidget* parent = nullptr);
    ~GardenScene() override;

    /// Takes ownership of `content` and deletes the one it replaces; null leaves the garden empty.
    void setContent(GardenContent* content);
    GardenContent* content() const { return m_content; }

    /// The focus screens' own scale of the content (1 by default), about the content's bottom centre, on top of
    /// the scale the card's height gives it.
    void setContentScale(double scale);
    double contentScale() const { return m_contentScale; }
    /// The focus screens' fade of the content, 0...1 (1 by default).
    void setContentOpacity(double opacity);
    double contentOpacity() const { return m_contentOpacity; }

    /// Leaves of this species blow across the garden in strong wind; none by default.
    void setWindSpecies(std::optional<TreeSpecies> species);
    std::optional<TreeSpecies> windSpecies() const { return m_windSpecies; }
    /// Only the legendary species has an effect: its glow behind the content, and no night dimming of it.
    void setGlowSpecies(std::optional<TreeSpecies> species);
    std::optional<TreeSpecies> glowSpecies() const { return m_glowSpecies; }
    /// Plays the legendary celebration over the garden.
    void setLegendaryCelebration(bool celebrating);
    bool legendaryCelebration() const { return m_legendaryCelebration; }
    /// Shows this moment and stops following the clock; none follows the clock again from now.
    void setFixedDate(std::optional<Instant> date);
    std::optional<Instant> fixedDate() const { return m_fixedDate; }

    /// The moment whose sky is shown: the fixed date, or the clock at the last minute's redraw.
    Instant sceneDate() const;
    /// The card inside the widget.
    QRectF cardRect() const;
    /// Where the content's 200 × 200 box lies before its scales.
    QRectF contentBox() const;

    /// How often the cached backdrop was drawn afresh (for the tests of its cache).
    int backdropRenders() const;
    /// How often the content was drawn afresh rather than composed from its kept layer.
    int contentRenders() const;

    bool minuteTimerActive() const { return m_minuteTimer.isActive(); }
    bool cloudTimerActive() const { return m_cloudTimer.isActive(); }
    bool precipitationTimerActive() const { return m_precipitationTimer.isActive(); }
    bool windLeavesTimerActive() const { return m_windLeaves.isAnimating(); }
    bool celebrationTimerActive() const { return m_celebration.isAnimating(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    /// Repaints the scene, its card's opaque middle included: Qt repaints an opaque child only for its own updates.
    /// (These hide `QWidget::update`, so the scene's own calls reach the middle too.)
    void update();
    void update(const QRect& part);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    /// The inputs of the frame drawn now, kept from frame to frame; the calendar is copied in only when it changed.
    /// `now` is the clock's moment in seconds since 2001-01-01 UTC.
    const GardenParams& frameParams(double now);
    /// Asks the calendar again; a different one counts as a new calendar for the kept inputs.
    void refreshCalendar();
    /// Whether the scene is drawn in dark appearance: the palette's window colour in its current colour group.
    bool dark() const;
    /// Works out the dark appearance of every colour group of the palette, after the palette or style changed.
    void refreshPaletteDarkness();
    /// The scene's picture, for its own paint and its interior's.
    void paintScene(QPainter& painter);
    /// Shows the card's middle while only the content moves, and hides it while the weather or blown leaves do.
    void syncInterior();
    void contentChanged();
    void minuteTick();
    void cloudTick();
    void precipitationTick();
    /// Repaints `part` of the scene, as one rectangle with whatever else waits to be repainted.
    void updatePart(const QRect& part);
    void updateWeatherTimers();
    /// The device transform the card's pixels are drawn with in its window.
    QTransform deviceTransform() const;
    void updateMinuteTimer();

    const Clock& m_clock;
    ArtEnvironment& m_environment;
    std::function<Calendar()> m_calendar;
    /// The calendar as it was asked at the last redraw of the hour, and a count of its changes.
    std::optional<Calendar> m_calendarValue;
    std::uint64_t m_calendarGeneration = 0;
    /// Whether the palette is dark in every colour group alike; none when its groups differ, and the current
    /// group must be read (which costs a walk to the active window) at every frame.
    std::optional<bool> m_paletteDark;
    /// The calendar change the kept frame inputs hold: copying a calendar copies its time zone and locale.
    std::uint64_t m_frameCalendarGeneration = 0;
    GardenParams m_frameParams;
    GardenContent* m_content = nullptr;
    /// Counts the content's frames: a new one each time it changes, so the renderer knows its kept layer is stale.
    std::uint64_t m_contentGeneration = 1;
    double m_contentScale = 1;
    double m_contentOpacity = 1;
    std::optional<TreeSpecies> m_windSpecies;
    std::optional<TreeSpecies> m_glowSpecies;
    bool m_legendaryCelebration = false;
    std::optional<Instant> m_fixedDate;
    Instant m_clockDate;
    /// Between a show event and a hide event.
    bool m_shownOnScreen = false;
    QTimer m_minuteTimer;
    FrameTimer m_cloudTimer;
    FrameTimer m_precipitationTimer;
    /// The times the moving clouds and rain or snow show on screen: every repaint, whatever region it covers,
    /// draws them at these, so a repaint of another layer's region leaves no seam in them. Their timers move them
    /// on; none starts from the clock at the next paint.
    std::optional<double> m_cloudFrameTime;
    std::optional<double> m_precipitationFrameTime;
    /// What `updatePart` has asked to repaint since the last paint.
    QRect m_pendingPart;
    /// Layers 8 and 10, each with its own timer.
    WindLeavesLayer m_windLeaves;
    LegendaryCelebrationLayer m_celebration;
    std::unique_ptr<GardenRenderer> m_renderer;
    GardenCardInterior* m_interior = nullptr;
};

} // namespace wren
