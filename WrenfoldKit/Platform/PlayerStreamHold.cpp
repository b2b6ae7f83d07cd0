#include "Platform/PlayerStreamHold.h"

namespace wren {

namespace {

class NullPlayerStreamHold final : public PlayerStreamHold
{
public:
    bool isAvailable() const override { return false; }
    void hold(qint64) override {}
    void release() override {}
    Streams streams() override { return {}; }
    void endStreams(qint64, std::chrono::milliseconds) override {}
};

} // namespace

std::unique_ptr<PlayerStreamHold> makeNullPlayerStreamHold()
{
    return std::make_unique<NullPlayerStreamHold>();
}

} // namespace wren
