/*
 * Carries a signal from the handler to the event loop: `onTerminationSignal` counts it and writes
 * its number as one byte to a socket pair, and the notifier on the other end runs `readSignals`,
 * which emits `received`. The handler is given no object, so it finds the write end and the count
 * in two file-level atomics. The destructor puts the old handlers back before it closes the
 * sockets.
 */
#include "Platform/TerminationSignals.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace wren {

namespace {

constexpr int handledSignals[3] = {SIGTERM, SIGHUP, SIGINT};

// The write end for the handler; -1 while no instance listens.
std::atomic<int> writeSocket{-1};
// Lock-free, so the handler may count on it.
std::atomic<int> receivedSignals{0};
static_assert(std::atomic<int>::is_always_lock_free);

// Async-signal-safe only: no Qt, no allocation. A full socket drops the byte, which is harmless because one
// pending byte is enough to start the quit.
extern "C" void onTerminationSignal(int number)
{
    // The handler can interrupt code that is about to look at errno, and `write` may change it.
    const int savedErrno = errno;
    receivedSignals.fetch_add(1);
    const int socket = writeSocket.load();
    if (socket >= 0) {
        const char byte = static_cast<char>(number);
        [[maybe_unused]] const ssize_t written = ::write(socket, &byte, 1);
    }
    errno = savedErrno;
}

bool setFlags(int descriptor)
{
    // Without O_NONBLOCK the handler could block on a full socket, and `readSignals` would hang
    // after the last byte. FD_CLOEXEC keeps the sockets out of programs the process starts.
    const int flags = ::fcntl(descriptor, F_GETFL);
    return flags >= 0 && ::fcntl(descriptor, F_SETFL, flags | O_NONBLOCK) == 0 &&
           ::fcntl(descriptor, F_SETFD, FD_CLOEXEC) == 0;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
    if (writeSocket.load() >= 0)
        return; // another instance listens already
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, m_sockets) != 0)
        return;
    if (!setFlags(m_sockets[0]) || !setFlags(m_sockets[1])) {
        ::close(m_sockets[0]);
        ::close(m_sockets[1]);
        m_sockets[0] = m_sockets[1] = -1;
        return;
    }
    m_notifier = new QSocketNotifier(m_sockets[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readSignals);
    // Stored before the handlers go in, so the first signal already finds its socket.
    writeSocket.store(m_sockets[0]);

    struct sigaction action = {};
    action.sa_handler = &onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int index = 0; index < 3; ++index) {
        if (::sigaction(handledSignals[index], &action, &m_previous[index]) != 0) {
            // Puts back the handlers replaced so far: after a failure at index 2, those at 1 and
            // 0.
            while (--index >= 0)
                ::sigaction(handledSignals[index], &m_previous[index], nullptr);
            return;
        }
    }
    m_listening = true;
}

TerminationSignals::~TerminationSignals()
{
    // The constructor stopped before it had sockets to keep, so `writeSocket` is not this
    // instance's to clear.
    if (m_sockets[0] < 0)
        return;
    if (m_listening) {
        for (int index = 0; index < 3; ++index)
            ::sigaction(handledSignals[index], &m_previous[index], nullptr);
    }
    writeSocket.store(-1);
    delete m_notifier;
    ::close(m_sockets[0]);
    ::close(m_sockets[1]);
}

int TerminationSignals::receivedCount()
{
    return receivedSignals.load();
}

void TerminationSignals::readSignals()
{
    char bytes[16];
    ssize_t count = 0;
    // Reads until the socket is empty, when the non-blocking read returns -1. Two waiting bytes
    // give two `received` signals, in order of arrival.
    while ((count = ::read(m_sockets[1], bytes, sizeof bytes)) > 0) {
        for (ssize_t index = 0; index < count; ++index)
            Q_EMIT received(static_cast<unsigned char>(bytes[index]));
    }
}

} // namespace wren
