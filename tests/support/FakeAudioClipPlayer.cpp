#include "support/FakeAudioClipPlayer.h"

namespace wren::test {

namespace {

class FakeClip final : public AudioClip
{
public:
    explicit FakeClip(std::shared_ptr<bool> alive) : m_alive(std::move(alive)) {}
    ~FakeClip() override { *m_alive = false; }

private:
    std::shared_ptr<bool> m_alive;
};

} // namespace

std::unique_ptr<AudioClip> FakeAudioClipPlayer::play(const QByteArray& wav, double volume)
{
    // Kept as given: an implicitly shared copy, so tests can tell cached data from freshly made data.
    Play entry{wav, volume, m_refusing, std::make_shared<bool>(!m_refusing)};
    m_plays.push_back(entry);
    if (m_refusing)
        return nullptr;
    return std::make_unique<FakeClip>(entry.alive);
}

int FakeAudioClipPlayer::playingCount() const
{
    int count = 0;
    for (const Play& p : m_plays)
        count += p.playing() ? 1 : 0;
    return count;
}

} // namespace wren::test
