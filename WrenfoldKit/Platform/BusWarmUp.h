#pragma once

#include <QThreadPool>

namespace wren {

/// Connects to the session and the system bus, each on a thread of its own, while the main thread builds the
/// window: a bus's first use otherwise waits there for the socket, the authentication and the greeting. The
/// connections are Qt's shared ones; whoever asks for a bus next finds it connected, or waits only for the rest.
/// Needs the application object. The destructor waits for both.
class BusWarmUp final
{
public:
    BusWarmUp();
    ~BusWarmUp();

    BusWarmUp(const BusWarmUp&) = delete;
    BusWarmUp& operator=(const BusWarmUp&) = delete;

private:
    QThreadPool m_threads;
};

} // namespace wren
