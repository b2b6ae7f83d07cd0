#pragma once

#include "Features/Focus/Feedback/CountdownBeep.h"
#include "Features/Focus/Feedback/DeathSound.h"

#include <QObject>

#include <memory>

namespace wren {

class AudioClip;
class AudioClipPlayer;
class Scheduler;

/// Lets the Focus settings play a beep style or a death sound before choosing it. Previews ignore the
/// "feedback." switches and the session's beep cache. One instance, owned by the composition root; main thread.
class SoundPreview
{
public:
    SoundPreview(AudioClipPlayer& player, Scheduler& scheduler);
    ~SoundPreview();

    /// The six beeps of a grace (indexes 0 to 5), one second apart; restarts a running preview.
    void playBeeps(CountdownBeep::Style style);
    /// The death sound once, stopping a beep preview.
    void playDeath(DeathSound::Style style);

private:
    void playBeep(CountdownBeep::Style style, int index, QObject* run);

    AudioClipPlayer& m_player;
    Scheduler& m_scheduler;
    // The running beep preview's pending steps hang on this object; deleting it cancels them.
    std::unique_ptr<QObject> m_run;
    // The sound now previewed; a new one replaces, and so stops, it.
    std::unique_ptr<AudioClip> m_clip;
};

} // namespace wren
