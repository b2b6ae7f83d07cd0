/*
 * Turns session events into sounds and notifications. Each sound method checks the sound switch
 * itself, then synthesises or fetches WAV data and keeps the clip that the player returns. Notes
 * are posted whatever the switch says, so a muted session still announces its end. Sounds come in
 * four kinds with a clip member each, so a new sound replaces only one of its own kind.
 */
#include "Features/Focus/Feedback/SessionFeedback.h"

#include "Features/Focus/Feedback/MagicChime.h"
#include "Features/Focus/Feedback/NamedSound.h"
#include "Features/Focus/Feedback/WavFile.h"
#include "Platform/AudioClipPlayer.h"
#include "Platform/NotificationCenter.h"
#include "WrenCore/Focus/TimeFormatting.h"
#include "WrenCore/Focus/TimerState.h"
#include "WrenCore/TextRules.h"
#include "WrenCore/UserDefaults.h"

#include <algorithm>
#include <cmath>

namespace wren {

namespace {

constexpr double beepVolume = 0.6;
constexpr double deathVolume = 0.9;
constexpr double fullVolume = 1.0;

} // namespace

SessionFeedback::SessionFeedback(UserDefaults& defaults, AudioClipPlayer& player, NotificationCenter& center)
    : m_defaults(defaults), m_player(player), m_center(center)
{
    // The two styles named here are also the fallbacks in beepStyle() and deathStyle(); change
    // them together.
    m_defaults.registerDefaults({
        {soundsEnabledKey, true},
        {countdownBeepEnabledKey, true},
        {countdownBeepStyleKey, toString(CountdownBeep::Style::softPluck)},
        {deathSoundStyleKey, toString(DeathSound::Style::shatter)},
    });
}

SessionFeedback::~SessionFeedback() = default;

CountdownBeep::Style SessionFeedback::beepStyle() const
{
    const auto raw = m_defaults.string(countdownBeepStyleKey);
    // Two cases end in the fallback: no stored text at all, and text that names no known style.
    return raw ? fromString<CountdownBeep::Style>(*raw).value_or(CountdownBeep::Style::softPluck)
               : CountdownBeep::Style::softPluck;
}

DeathSound::Style SessionFeedback::deathStyle() const
{
    const auto raw = m_defaults.string(deathSoundStyleKey);
    return raw ? fromString<DeathSound::Style>(*raw).value_or(DeathSound::Style::shatter)
               : DeathSound::Style::shatter;
}

bool SessionFeedback::soundsEnabled() const
{
    return m_defaults.boolValue(soundsEnabledKey);
}

// The index rises as the time runs out: 6 seconds left gives 0 and 1 gives 5. Numbers outside that
// range are clamped, so 10 gives 0 and 0 gives 5.
void SessionFeedback::countdownBeep(int number)
{
    if (!soundsEnabled() || !m_defaults.boolValue(countdownBeepEnabledKey))
        return;
    // In 64 bits, so an absurd number cannot overflow the subtraction.
    const int index = static_cast<int>(std::clamp<qint64>(6 - qint64(number), 0, 5));
    const CountdownBeep::Style style = beepStyle();
    // The style is part of the key, so a style changed in the settings is heard at the next beep
    // instead of the old style's cached data.
    const QString key = toString(style) + u'-' + QString::number(index);
    auto it = m_beepCache.constFind(key);
    if (it == m_beepCache.constEnd())
        it = m_beepCache.insert(key, WavFile::data(CountdownBeep::samples(style, index)));
    // The returned clip has to be kept, since letting go of it would stop the sound.
    m_beepClip = m_player.play(*it, beepVolume);
}

void SessionFeedback::playNamed(const QString& name)
{
    if (!soundsEnabled())
        return;
    const std::vector<double> samples = NamedSound::samples(name);
    // An unknown name returns before the assignment below, so a named sound that is still playing
    // goes on.
    if (samples.empty())
        return;
    m_namedClip = m_player.play(WavFile::data(samples), fullVolume);
}

void SessionFeedback::playChime()
{
    if (!soundsEnabled())
        return;
    // Synthesised at the first legendary completion rather than at construction, because it covers
    // 2.6 s of audio and many sessions never need it.
    if (!m_chimeData)
        m_chimeData = MagicChime::wavData();
    m_chimeClip = m_player.play(*m_chimeData, fullVolume);
}

void SessionFeedback::playDeathSound()
{
    if (!soundsEnabled())
        return;
    // Built anew at each call, with the style read at that moment, so no cached data can go stale.
    m_deathClip = m_player.play(WavFile::data(DeathSound::samples(deathStyle())), deathVolume);
}

void SessionFeedback::sessionStarted(int minutes, bool announce)
{
    playNamed(QStringLiteral("Pop"));
    // `announce` holds back only the note; the start sound has already been requested.
    if (!announce)
        return;
    m_center.post(startedIdentifier, QStringLiteral("Focus session started 🌱"),
                  QStringLiteral("Stay focused for ") + TimeFormatting::durationLabel(minutes)
                      + QStringLiteral(". Your tree grows while you work."),
                  false, false);
}

void SessionFeedback::sessionEnded(const TimerState& state)
{
    if (state.as<TimerState::Failed>()) {
        playDeathSound();
    } else if (const auto* completed = state.as<TimerState::Completed>()) {
        if (isLegendary(completed->session.species()))
            playChime();
        else
            playNamed(QStringLiteral("Glass"));
    } else {
        // Leaving here keeps states other than failed and completed away from postEndNote(), which
        // would word any of them as a success.
        return;
    }
    postEndNote(state);
}

void SessionFeedback::postEndNote(const TimerState& state)
{
    const auto session = state.session();
    if (!session)
        return;
    // A hand-edited stored state may hold any length; the conversion saturates rather than overflowing.
    const int minutes = TextRules::saturatingInt(std::trunc(session->duration() / 60.0));
    // Only whole minutes count: a session of 1559 seconds is labelled as 25 minutes.
    const QString label = TimeFormatting::durationLabel(minutes);
    QString title;
    QString body;
    // Failure is tested before the species, so a failed legendary session gets the failure text.
    // Any reason other than `gaveUp` is worded as having left the allowed apps.
    if (const auto* failed = state.as<TimerState::Failed>()) {
        title = QStringLiteral("Your tree didn't make it");
        body = failed->reason == FailureReason::gaveUp
                   ? QStringLiteral("You gave up on a ") + label + QStringLiteral(" session.")
                   : QStringLiteral("You left your allowed apps for too long.");
    } else if (isLegendary(session->species())) {
        title = QStringLiteral("Your Ancient Elder has awakened! ✨");
        body = label + QStringLiteral(" of focus. A legendary tree.");
    } else {
        title = QStringLiteral("Your tree has grown! 🌳");
        body = label + QStringLiteral(" of focus.");
    }
    m_center.post(endedIdentifier, title, body, false, false);
}

} // namespace wren
