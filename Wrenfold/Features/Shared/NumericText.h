#pragma once

#include "Features/Shared/FrameTimer.h"

#include <QColor>
#include <QHash>
#include <QPointer>
#include <QStaticText>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

namespace wren {

/// A painted line of text made for numbers that change: its digits all take the width of the widest digit, so a
/// number keeps its width, and when the text changes the characters that differ (compared from the right) roll:
/// the old ones slide up and out while the new ones slide up into place (down instead when `countsDown`), over
/// 500 ms with an out-cubic curve, in frames of `rollFrameIntervalMs` on the frame clock: the swaying plant's frames,
/// so that a countdown rolling every second beside the garden adds no paint and no flush of its own (at the
/// display's rate a roll cost a running session more than the rest of its page). Reduced motion (from the
/// environment, when given) changes the text at once. Drawn in its colour when set, else in the palette's window
/// text. A roll repaints only the rolling characters, and only once they have visibly moved.
class NumericText final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int rollDurationMs = 500;
    static constexpr int rollFrameIntervalMs = 50;
    /// Milliseconds on a steady clock.
    using RollClock = std::function<qint64()>;

    /// How a new text arrives: rolling, at once, or at once without asking for a repaint (for a window nobody can
    /// see; whoever shows it again repaints, and any paint before that shows the new text).
    enum class Change { roll, jump, unseen };

    explicit NumericText(QWidget* parent = nullptr);

    QString text() const { return m_text; }
    /// Rolls from the text on screen to `text` (a running roll ends at once first); an equal text does nothing.
    void setText(const QString& text, Change change = Change::roll);

    bool countsDown() const { return m_countsDown; }
    void setCountsDown(bool countsDown) { m_countsDown = countsDown; }

    /// Where the text sits in the widget; centred by default.
    void setAlignment(Qt::Alignment alignment);
    void setColor(const std::optional<QColor>& color);

    /// Whether it paints what shows through it itself (the background of the nearest parent that fills one, else
    /// the window's), so that a roll repaints this widget alone instead of every parent beneath it. Only for a
    /// place where the parents draw nothing else under it; while a parent has a graphics effect it stays clear.
    bool fillsBackground() const { return m_fillsBackground; }
    void setFillsBackground(bool fills);

    /// Reads `reduceMotion()` from it (the art's environment) while it exists; none rolls always.
    template <class Environment> void setEnvironment(Environment* environment)
    {
        if (!environment) {
            m_reduceMotion = nullptr;
            return;
        }
        m_reduceMotion = [environment = QPointer<Environment>(environment)] {
            return environment && environment->reduceMotion();
        };
    }

    /// The clock a roll is timed by; a steady clock by default. Tests set their own before a roll starts.
    void setRollClock(RollClock clock);
    /// Reads the roll clock, repaints what moved and ends a roll that has run its length. The roll's timer calls it;
    /// tests call it after moving their clock.
    void advanceRoll();
    bool isRolling() const { return m_rollTimer.isActive(); }
    /// How far the running roll has come, 0...1 on its out-cubic curve; 1 when none runs.
    double rollProgress() const;
    /// The text that is rolling out; empty when no roll runs.
    QString outgoingText() const { return isRolling() ? m_previous : QString(); }

    /// The width `text` takes in `font` with digits of equal width.
    static double textWidth(const QFontMetricsF& metrics, const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    /// The font's measures a paint and a roll step need, kept until the font changes.
    struct Measures
    {
        double digitAdvance = 0;
        double lineHeight = 0;
    };
    /// A character laid out once in the widget's font, with its advance.
    struct Glyph
    {
        QStaticText text;
        double advance = 0;
    };

    bool motionReduced() const;
    const Measures& measures() const;
    /// The width `text` takes in the widget's font.
    double widthOf(const QString& text) const;
    /// Where the text starts and ends across the widget: the new text's alignment places their shared right edge.
    std::pair<double, double> textSpan() const;
    /// How far a glyph may reach past its cell.
    double overhang() const;
    /// What a step of the roll changes: the characters that differ, from the leftmost of them to the right edge.
    QRect rollingRect() const;
    /// The widget whose background shows through this one, or null when none paints one.
    const QWidget* backdropOwner() const;
    /// Claims to be opaque while it fills its background and nothing above it composes it through an effect.
    void updateOpacity();
    /// The least change of the roll's value a screen shows: a quarter of a device pixel of travel or a step of
    /// eight bits of fade. Read when a roll starts (the device's pixel ratio is a look-up through the screens).
    double smallestRollStep() const;
    /// A step of the roll, repainting the rolling characters once they have moved a quarter of a device pixel
    /// or faded by a step of eight bits since the last repaint.
    void rollStepped(double t);
    /// Ends the roll and paints the settled text.
    void finishRoll();
    /// Tells the layout only when the size it asks for changes (a new second keeps the width of its digits).
    void updateGeometryIfResized();
    /// `character` laid out once in the widget's font: a roll repaints tens of times a second.
    const Glyph& glyph(QChar character) const;
    double advance(QChar character) const;

    QString m_text;
    QString m_previous;
    bool m_countsDown = false;
    Qt::Alignment m_alignment = Qt::AlignCenter;
    std::optional<QColor> m_color;
    std::function<bool()> m_reduceMotion;
    bool m_fillsBackground = false;
    /// A change went by without a repaint: the screen may show an older text.
    bool m_stale = false;
    RollClock m_rollClock;
    /// Runs exactly while a roll does.
    FrameTimer m_rollTimer;
    /// The roll clock's reading when the roll started, and the roll's time at its last step.
    qint64 m_rollStart = 0;
    int m_rollElapsed = 0;
    /// The roll's value at the last repaint it asked for, and the least change it repaints for.
    double m_askedRoll = 0;
    double m_smallestRollStep = 0;
    /// What the running roll repaints; set when it starts and when the widget changes size.
    QRect m_rollRect;
    QSize m_askedSize;
    /// Measures and laid-out characters of the current font; cleared when it changes.
    mutable std::optional<Measures> m_measures;
    mutable QHash<QChar, Glyph> m_glyphs;
};

} // namespace wren
