#pragma once

#include <QFrame>

class QCheckBox;
class QLabel;
class QSlider;

namespace wren {

class MusicController;

/// The sound button's popup: the "Background sound" switch, the volume (in percent on the slider) and one
/// status line. The controller's changes reach the controls with their signals blocked, so only the user's moves
/// write. It closes on a click outside, as popups do.
class SoundPopover final : public QFrame
{
    Q_OBJECT

public:
    static constexpr int padding = 14;
    static constexpr int spacing = 10;
    static constexpr int sliderWidth = 150;
    static constexpr int sliderSteps = 100; // percent, as a screen reader reads it out

    /// `music` outlives the popover.
    explicit SoundPopover(MusicController& music, QWidget* parent = nullptr);

    QCheckBox& enabledBox() const { return *m_enabled; }
    QSlider& volumeSlider() const { return *m_volume; }
    QLabel& statusLabel() const { return *m_status; }

Q_SIGNALS:
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void refreshIcons();

    MusicController& m_music;
    QCheckBox* m_enabled;
    QLabel* m_quietIcon;
    QSlider* m_volume;
    QLabel* m_loudIcon;
    QLabel* m_status;
};

} // namespace wren
