#pragma once

#include "WrenCore/DeadlineCountdown.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

class QPainter;
class QPalette;

namespace wren {

/// What one countdown ring shows.
struct RingParams
{
    /// 0...1 of the circle, from the top, clockwise.
    double fraction = 0.0;
    QColor track;
    QColor arc;
    QString text;
    QFont font;
    QColor textColor;
};

/// The ring: a circle of radius 15 in a 34-point box, its track 4 wide with flat caps, the arc 4 wide with round
/// caps from the top running clockwise over `fraction` of the circle, and the text in the middle.
void paintCountdownRing(QPainter& painter, const QRectF& rect, const RingParams& params);

/// A deadline's ring, coloured by its urgency: accent, yellow, orange, red. One accessible element named by the
/// countdown's text.
class CountdownRing final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int side = 34;

    explicit CountdownRing(DeadlineCountdown countdown, QWidget* parent = nullptr);

    const DeadlineCountdown& countdown() const { return m_countdown; }
    /// The arc's colour for `urgency`.
    static QColor urgencyColor(DeadlineCountdown::Urgency urgency, const QPalette& palette);
    /// The ring as this widget draws it with `palette`.
    RingParams params(const QPalette& palette) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DeadlineCountdown m_countdown;
};

} // namespace wren
