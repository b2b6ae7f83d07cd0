#pragma once

#include "Platform/QuitStreamGuard.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace wren::test {

/// Tells `record` "hold <pid>", "release" and "put back <names>", so a test can put the guard among the bus's
/// calls. The held process plays at the server while `playsNow` says so (by default it does not).
class FakeQuitStreamGuard final : public QuitStreamGuard
{
public:
    explicit FakeQuitStreamGuard(std::function<void(const QString&)> record) : m_record(std::move(record)) {}

    bool hold(qint64 pid) override
    {
        m_record(QStringLiteral("hold %1").arg(pid));
        held = available;
        return available;
    }
    std::optional<bool> playing() override { return playsNow ? playsNow() : false; }
    void release() override
    {
        held = false;
        m_record(QStringLiteral("release"));
    }
    void putBack(const QList<StoredStreamLevel>& stored) override
    {
        QStringList names;
        for (const StoredStreamLevel& entry : stored)
            names << entry.name;
        m_record(QStringLiteral("put back ") + names.join(u' '));
    }

    bool available = true; // a sound server answers
    bool held = false;
    std::function<bool()> playsNow;

private:
    std::function<void(const QString&)> m_record;
};

} // namespace wren::test
