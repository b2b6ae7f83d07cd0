#pragma once

#include <QSlider>

namespace wren {

/// A horizontal slider whose track is drawn in the faint text colour and filled with the accent up to the handle,
/// so it stays in sight on a dark palette where the style's own groove, a shade of the button colour, nearly
/// vanishes. The handle is the style's.
class TrackSlider final : public QSlider
{
    Q_OBJECT

public:
    static constexpr double trackHeight = 4;

    explicit TrackSlider(QWidget* parent = nullptr);

    /// The track's bar inside the widget.
    QRectF trackRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace wren
