#pragma once

#include <QVariantAnimation>
#include <QWidget>

namespace wren {

class ArtEnvironment;
class Scheduler;

/// The coins a session earned, "+25 coins" in gold with the coin badge, painted. It enters half a second after it
/// is made: from 0.3 of its size and invisible to full size and opacity over 600 ms, overshooting a little
/// (there at once under reduced motion).
class CoinsEarnedRow final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int entranceDelayMs = 500;
    static constexpr int entranceDurationMs = 600;
    static constexpr double hiddenScale = 0.3;
    static constexpr double iconSize = 20;
    static constexpr double spacing = 8;

    /// `scheduler` and `art` outlive the row.
    CoinsEarnedRow(qint64 coins, Scheduler& scheduler, ArtEnvironment& art, QWidget* parent = nullptr);

    qint64 coins() const { return m_coins; }
    /// Whether the entrance has begun (the view's `showCoins`).
    bool showCoins() const { return m_showCoins; }
    double rowScale() const { return m_scale; }
    double rowOpacity() const { return m_opacity; }
    /// The entrance; tests step it with `setCurrentTime`.
    QVariantAnimation& entrance() { return m_entrance; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void enter();
    void applyEntrance(double t);

    qint64 m_coins;
    ArtEnvironment& m_art;
    bool m_showCoins = false;
    double m_scale = hiddenScale;
    double m_opacity = 0;
    QVariantAnimation m_entrance;
};

} // namespace wren
