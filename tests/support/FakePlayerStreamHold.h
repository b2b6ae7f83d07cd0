#pragma once

#include "Platform/PlayerStreamHold.h"

#include <QString>

#include <functional>

namespace wren::test {

/// Tells `record` "hold <pid>", "release" (a release with nothing held is not told) and "end <pid>", so a test
/// can put the hold among the bus's calls. While held, the server's streams are what `streamsNow` says, by
/// default one silent stream.
class FakePlayerStreamHold final : public PlayerStreamHold
{
public:
    explicit FakePlayerStreamHold(std::function<void(const QString&)> record) : m_record(std::move(record)) {}

    bool isAvailable() const override { return true; }
    void hold(qint64 pid) override
    {
        m_held = true;
        m_record(QStringLiteral("hold %1").arg(pid));
    }
    void release() override
    {
        if (!m_held)
            return;
        m_held = false;
        m_record(QStringLiteral("release"));
    }
    Streams streams() override
    {
        if (!m_held)
            return {};
        return streamsNow ? streamsNow() : Streams{true, 1, 0};
    }
    void endStreams(qint64 pid, std::chrono::milliseconds) override
    {
        m_record(QStringLiteral("end %1").arg(pid));
    }
    bool isHeld() const { return m_held; }

    /// The server's answer while held; unset: one stream, silent.
    std::function<Streams()> streamsNow;

private:
    std::function<void(const QString&)> m_record;
    bool m_held = false;
};

} // namespace wren::test
