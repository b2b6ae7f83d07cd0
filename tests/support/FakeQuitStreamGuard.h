#pragma once

#include "Platform/QuitStreamGuard.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

namespace wren::test {

/// Tells `record` "hold <pid>", "release", "put back <names>" and "overwrite <names>", so a test can put the guard
/// among the bus's calls. The held process plays at the server while `playsNow` says so (by default it does not).
/// With `behind` set, a session manager keeps a store of its own behind the server, as WirePlumber does behind
/// PipeWire's pulse server: a write through the server reaches it only where it changes what the server holds
/// (`server`), a removal never does, and the player's stream saves its own level and mute there as they change
/// (`streamSaves`, at the release's unmute; `lateSaves` more times after a write, as a save that comes late).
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
    void keepHolding() override { ++keptHolding; }
    std::optional<bool> playing() override { return playsNow ? playsNow() : false; }
    void release() override
    {
        held = false;
        m_record(QStringLiteral("release"));
        if (behind && streamSaves)
            (*behind)[streamSaves->name] = *streamSaves;
    }
    void putBack(const QList<StoredStreamLevel>& stored) override
    {
        QStringList names;
        for (const StoredStreamLevel& entry : stored) {
            names << entry.name;
            if (entry.volumes.isEmpty()) {
                server.remove(entry.name);
                continue;
            }
            const bool changes = server.value(entry.name) != entry;
            server[entry.name] = entry;
            if (behind && changes)
                (*behind)[entry.name] = entry;
        }
        m_record(QStringLiteral("put back ") + names.join(u' '));
    }
    std::optional<QList<StoredStreamLevel>> keptBehind() override
    {
        if (!behind)
            return std::nullopt;
        return behind->values();
    }
    void overwrite(const QList<StoredStreamLevel>& entries) override
    {
        QStringList names;
        for (const StoredStreamLevel& entry : entries) {
            names << entry.name;
            server[entry.name] = entry;
            if (behind)
                (*behind)[entry.name] = entry;
        }
        m_record(QStringLiteral("overwrite ") + names.join(u' '));
        if (behind && streamSaves && lateSaves > 0) {
            --lateSaves;
            (*behind)[streamSaves->name] = *streamSaves;
        }
    }

    bool available = true; // a sound server answers
    bool held = false;
    std::function<bool()> playsNow;
    QMap<QString, StoredStreamLevel> server;                // the server's stored entries, by name
    std::optional<QMap<QString, StoredStreamLevel>> behind; // the session manager's, by name
    std::optional<StoredStreamLevel> streamSaves;
    int lateSaves = 0;
    int keptHolding = 0; // asks to hold again where the server came back

private:
    std::function<void(const QString&)> m_record;
};

} // namespace wren::test
