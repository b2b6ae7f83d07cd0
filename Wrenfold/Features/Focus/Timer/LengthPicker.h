#pragma once

#include <QWidget>

class QLabel;
class QSlider;

namespace wren {

class ArtEnvironment;
class NumericText;
class SessionController;

/// The length of the next session: the length in large rolling text ("25 min", "1 h 30 min") over a slider of
/// 5 to 180 minutes in steps of 5, with "5m" and "3h" at its ends. Showing a length never writes it (a stored
/// length off the grid keeps its text, the slider stands at the nearest step); only moving the slider writes
/// its position × 5.
class LengthPicker final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int spacing = 18;
    /// The length's nominal size at a 13 px application font.
    static constexpr double lengthPixels = 40;

    /// `controller` and `environment` outlive the picker.
    LengthPicker(SessionController& controller, ArtEnvironment& environment, QWidget* parent = nullptr);

    QSlider& slider() const { return *m_slider; }
    NumericText& length() const { return *m_length; }

    /// Shows the controller's selected minutes.
    void refresh();

private:
    SessionController& m_controller;
    NumericText* m_length;
    QSlider* m_slider;
};

} // namespace wren
