#include "Platform/SessionEventsSource.h"

#include <QTimer>

namespace wren {

namespace {

/// Listens to logind from the first turn of the event loop: connecting to the system bus and subscribing at once
/// would hold up the first window, and no sleep or lock in the launch's first moments matters to a session.
class DeferredSessionEventsSource final : public SessionEventsSource
{
public:
    DeferredSessionEventsSource()
    {
        QTimer::singleShot(0, this, [this] {
            m_source = makeLogindSessionEventsSource();
            if (!m_source)
                m_source = makeNullSessionEventsSource();
            connect(m_source.get(), &SessionEventsSource::didWake, this, &SessionEventsSource::didWake);
            connect(m_source.get(), &SessionEventsSource::lockedChanged, this, &SessionEventsSource::lockedChanged);
        });
    }

    bool isLocked() const override { return m_source && m_source->isLocked(); }

private:
    std::unique_ptr<SessionEventsSource> m_source;
};

} // namespace

std::unique_ptr<SessionEventsSource> makeSessionEventsSource()
{
    return std::make_unique<DeferredSessionEventsSource>();
}

} // namespace wren
