#pragma once

#include "Features/Focus/Feedback/CountdownBeep.h"
#include "Features/Focus/Feedback/DeathSound.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>
#include <optional>

namespace wren {

class AudioClip;
class AudioClipPlayer;
class NotificationCenter;
class TimerState;
class UserDefaults;

/// The sounds of a focus session (countdown beeps in the away grace, start, death, completion, the legendary
/// chime) and the start and end notes. The focus model makes one and calls it from the session controller's
/// callbacks, on the main thread. Styles and switches are read from the defaults at every call.
class SessionFeedback
{
public:
    static inline const QString soundsEnabledKey = QStringLiteral("feedback.soundsEnabled");
    static inline const QString countdownBeepEnabledKey = QStringLiteral("feedback.countdownBeepEnabled");
    static inline const QString countdownBeepStyleKey = QStringLiteral("feedback.countdownBeepStyle");
    static inline const QString deathSoundStyleKey = QStringLiteral("feedback.deathSoundStyle");
    static inline const QString startedIdentifier = QStringLiteral("wrenfold.session-started");
    static inline const QString endedIdentifier = QStringLiteral("wrenfold.session-ended");

    /// Registers the four "feedback." defaults in `defaults`.
    SessionFeedback(UserDefaults& defaults, AudioClipPlayer& player, NotificationCenter& center);
    ~SessionFeedback();

    /// The beep for `number` seconds left in the grace (6 down to 1), when sounds and beeps are both on.
    void countdownBeep(int number);
    /// The start sound (when sounds are on), then the start note when `announce` is true.
    void sessionStarted(int minutes, bool announce);
    /// For a completed or failed state: the end sound (when sounds are on), then the end note. Other states
    /// do nothing.
    void sessionEnded(const TimerState& state);

    /// The chosen styles; a missing or unknown stored value gives the first style.
    CountdownBeep::Style beepStyle() const;
    DeathSound::Style deathStyle() const;

private:
    bool soundsEnabled() const;
    void playNamed(const QString& name);
    void playChime();
    void playDeathSound();
    void postEndNote(const TimerState& state);

    UserDefaults& m_defaults;
    AudioClipPlayer& m_player;
    NotificationCenter& m_center;
    // Each keeps the last sound of its kind playing until the next one replaces (and so stops) it.
    std::unique_ptr<AudioClip> m_chimeClip;
    std::unique_ptr<AudioClip> m_beepClip;
    std::unique_ptr<AudioClip> m_deathClip;
    std::unique_ptr<AudioClip> m_namedClip;
    // Beeps by "style-index" and the chime are synthesised once and kept for the life of this object.
    QHash<QString, QByteArray> m_beepCache;
    std::optional<QByteArray> m_chimeData;
};

} // namespace wren
