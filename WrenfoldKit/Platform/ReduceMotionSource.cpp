#include "Platform/ReduceMotionSource.h"

#include <QTimer>

namespace wren {

namespace {

/// Allows motion until the portal has answered, then follows it. Reading the setting at once would hold up the
/// first window for the session bus and a round trip to the portal, which the bus may first have to start.
class DeferredReduceMotionSource final : public ReduceMotionSource
{
public:
    DeferredReduceMotionSource()
    {
        QTimer::singleShot(0, this, [this] {
            readPortalReduceMotionSource(
                this, [this](std::unique_ptr<ReduceMotionSource> source) { adopt(std::move(source)); });
        });
    }

    bool reduceMotion() const override { return m_source && m_source->reduceMotion(); }

private:
    void adopt(std::unique_ptr<ReduceMotionSource> source)
    {
        // No portal: motion stays allowed, as with the null source.
        if (!source)
            return;
        m_source = std::move(source);
        connect(m_source.get(), &ReduceMotionSource::reduceMotionChanged, this,
                &ReduceMotionSource::reduceMotionChanged);
        if (m_source->reduceMotion())
            Q_EMIT reduceMotionChanged(true);
    }

    std::unique_ptr<ReduceMotionSource> m_source;
};

} // namespace

std::unique_ptr<ReduceMotionSource> makeReduceMotionSource()
{
    return std::make_unique<DeferredReduceMotionSource>();
}

} // namespace wren
