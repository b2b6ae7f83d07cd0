#include "Platform/BusWarmUp.h"

#include <QCoreApplication>
#include <QDBusConnection>

namespace wren {

BusWarmUp::BusWarmUp()
{
    // Before the application object, the bus connections would be made without the event loop they belong to.
    Q_ASSERT(QCoreApplication::instance());
    m_threads.setMaxThreadCount(2);
    // The threads end with their work rather than idling into the app's quiet hours.
    m_threads.setExpiryTimeout(0);
    m_threads.start([] { QDBusConnection::sessionBus(); });
    m_threads.start([] { QDBusConnection::systemBus(); });
}

BusWarmUp::~BusWarmUp()
{
    m_threads.waitForDone();
}

} // namespace wren
