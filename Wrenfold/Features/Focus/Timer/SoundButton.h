#pragma once

#include <QToolButton>

namespace wren {

class MusicController;
class SoundPopover;

/// The session's background-sound button: a speaker that shows whether sound is heard for the session
/// ("speaker.wave.2.fill", else "speaker.slash", in the warning colour when there is no output to play on or the
/// player app has a problem) and toggles its popover. The popover is the button's child, so every new session view
/// starts with it closed.
class SoundButton final : public QToolButton
{
    Q_OBJECT

public:
    static constexpr int iconSide = 18;

    /// `music` outlives the button.
    explicit SoundButton(MusicController& music, QWidget* parent = nullptr);

    /// The symbol the icon shows.
    QString iconName() const;
    /// The problem look: sound should play but has no output, or its player app failed, quit or hangs, so the
    /// speaker is drawn in the warning colour.
    bool showsProblem() const;
    /// The button's name for a screen reader: "Background sound" and what the icon shows.
    QString spokenName() const;
    SoundPopover& popover() const { return *m_popover; }
    bool isOpen() const;
    /// Shows the popover below the button when it fits on the screen, else above; hides it when open.
    void toggle();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Sound plays for the session and no player problem stands in its way.
    bool isHeard() const;
    void refreshIcon();

    MusicController& m_music;
    SoundPopover* m_popover = nullptr;
};

} // namespace wren
