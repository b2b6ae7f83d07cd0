#pragma once

#include "Platform/PlayerStreamHold.h"

#include <QString>

#include <functional>

namespace wren::test {

/// Tells `record` "hold <pid>" and "release" (a release with nothing held is not told), so a test can put the
/// hold among the bus's calls.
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
    bool isHeld() const { return m_held; }

private:
    std::function<void(const QString&)> m_record;
    bool m_held = false;
};

} // namespace wren::test
