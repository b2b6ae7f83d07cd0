/*
 * Plays previews through a single clip, with a beep run advancing by a chain of timers in which
 * each beep schedules the next.
 */
#include "Features/Focus/Feedback/SoundPreview.h"

#include "Features/Focus/Feedback/WavFile.h"
#include "Platform/AudioClipPlayer.h"
#include "WrenCore/Scheduler.h"

namespace wren {

namespace {

constexpr int beepCount = 6;
constexpr qint64 beepSpacingMs = 1000;

} // namespace

SoundPreview::SoundPreview(AudioClipPlayer& player, Scheduler& scheduler) : m_player(player), m_scheduler(scheduler)
{
}

SoundPreview::~SoundPreview() = default;

void SoundPreview::playBeeps(CountdownBeep::Style style)
{
    // Replacing the object deletes the earlier run's one and so cancels its pending beep; two runs
    // never interleave.
    m_run = std::make_unique<QObject>();
    playBeep(style, 0, m_run.get());
}

void SoundPreview::playBeep(CountdownBeep::Style style, int index, QObject* run)
{
    m_clip = m_player.play(WavFile::data(CountdownBeep::samples(style, index)), 0.6);
    // Index 5 schedules nothing, which ends the run.
    if (index + 1 < beepCount)
        m_scheduler.after(beepSpacingMs, run, [this, style, index, run] { playBeep(style, index + 1, run); });
}

void SoundPreview::playDeath(DeathSound::Style style)
{
    // Without this a pending beep would soon replace the death sound's clip.
    m_run.reset();
    m_clip = m_player.play(WavFile::data(DeathSound::samples(style)), 0.9);
}

} // namespace wren
