#pragma once

#include "Platform/PlayerStreamHold.h"

#include <QString>

#include <functional>

namespace wren::test {

/// Tells `record` "hold <pid>", "let out <ceiling>", "guard <pid> <ceiling>", "release" (a release with nothing held is
/// not told) and "keep <pid>", so a test can put the hold among the bus's calls. While held, the server's streams are
/// what `streamsNow` says, by default one silent stream.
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
    void letOut(double ceiling) override
    {
        m_held = false;
        m_letOut = true;
        m_record(QStringLiteral("let out %1").arg(ceiling));
    }
    void guard(qint64 pid, double ceiling) override
    {
        m_held = false;
        m_letOut = true;
        m_record(QStringLiteral("guard %1 %2").arg(pid).arg(ceiling));
    }
    void release() override
    {
        m_letOut = false;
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
    void renewStoredLevels() override { ++renewals; }
    std::optional<QList<StoredStreamLevel>> storedLevels() override { return stored; }
    void keepMutedAtQuit(qint64 pid) override { m_record(QStringLiteral("keep %1").arg(pid)); }
    bool isHeld() const { return m_held; }
    /// Let out under a ceiling, and not released since.
    bool isLetOut() const { return m_letOut; }

    /// The server's answer while held; unset: one stream, silent.
    std::function<Streams()> streamsNow;
    int renewals = 0; // asks to read the stored levels afresh
    /// What the server stored before the holds.
    std::optional<QList<StoredStreamLevel>> stored;

private:
    std::function<void(const QString&)> m_record;
    bool m_held = false;
    bool m_letOut = false;
};

} // namespace wren::test
