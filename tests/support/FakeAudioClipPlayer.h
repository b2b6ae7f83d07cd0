#pragma once

#include "Platform/AudioClipPlayer.h"

#include <QByteArray>

#include <memory>
#include <vector>

namespace wren::test {

/// Records every clip it is asked to play and whether that clip is still sounding (not yet destroyed).
class FakeAudioClipPlayer final : public AudioClipPlayer
{
public:
    struct Play
    {
        QByteArray wav;
        double volume = 0.0;
        bool refused = false;
        std::shared_ptr<bool> alive;
        /// Handed out and not yet destroyed (a refused play never sounds).
        bool playing() const { return alive && *alive; }
    };

    std::unique_ptr<AudioClip> play(const QByteArray& wav, double volume) override;

    /// Later plays are refused, as by a device that is gone.
    void setRefusing(bool refusing) { m_refusing = refusing; }
    const std::vector<Play>& plays() const { return m_plays; }
    /// How many handed-out clips are still sounding.
    int playingCount() const;
    void clear() { m_plays.clear(); }

private:
    std::vector<Play> m_plays;
    bool m_refusing = false;
};

} // namespace wren::test
