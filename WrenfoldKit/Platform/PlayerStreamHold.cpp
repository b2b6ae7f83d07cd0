/*
 * Stands in for a stream hold where there is no sound server: commands do nothing, and queries
 * answer as unavailable or unknown. The default Streams has `known` false, so its zero count is no
 * measurement.
 */
#include "Platform/PlayerStreamHold.h"

namespace wren {

namespace {

class NullPlayerStreamHold final : public PlayerStreamHold
{
public:
    bool isAvailable() const override { return false; }
    void hold(qint64) override {}
    void letOut(double) override {}
    void guard(qint64, double) override {}
    void release() override {}
    Streams streams() override { return {}; }
    void renewStoredLevels() override {}
    std::optional<QList<StoredStreamLevel>> storedLevels() override { return std::nullopt; }
    void keepMutedAtQuit(qint64) override {}
};

} // namespace

std::unique_ptr<PlayerStreamHold> makeNullPlayerStreamHold()
{
    return std::make_unique<NullPlayerStreamHold>();
}

} // namespace wren
