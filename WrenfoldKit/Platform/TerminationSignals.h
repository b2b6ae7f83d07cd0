#pragma once

#include <QObject>

#include <csignal>

class QSocketNotifier;

namespace wren {

/// Turns SIGTERM, SIGHUP and SIGINT (shut-down, a closed terminal, Ctrl+C) into a Qt signal on the main thread,
/// through a self-pipe: the handler only writes the signal's number to a socket, which a socket notifier reads.
/// One instance at a time; it restores the previous handlers when destroyed. Main thread only.
class TerminationSignals final : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    /// False when the socket pair or a handler could not be set up; the signals then keep their old handling.
    bool isListening() const { return m_listening; }
    /// How many signals the handler has taken in this process, counted as they arrive, before the event loop
    /// reads them (and also once no loop runs any more). Any thread.
    static int receivedCount();

Q_SIGNALS:
    /// `number` is SIGTERM, SIGHUP or SIGINT.
    void received(int number);

private:
    void readSignals();

    int m_sockets[2] = {-1, -1};
    QSocketNotifier* m_notifier = nullptr;
    struct sigaction m_previous[3] = {};
    bool m_listening = false;
};

} // namespace wren
