#pragma once

#include <QString>

#include <optional>

namespace wren {

/// What the app id resolver reads about a process. The base class reads this process and /proc; tests override
/// it. Pids come from other clients and are never trusted further than an integer.
class ProcessInfo
{
public:
    virtual ~ProcessInfo() = default;

    virtual qint64 ownPid() const;
    /// The Flatpak application id ("[Application] name" of the sandbox's .flatpak-info); absent outside one.
    virtual std::optional<QString> flatpakAppID(qint64 pid) const;
    /// The path of the process's executable; absent when it is gone or not ours to read.
    virtual std::optional<QString> executablePath(qint64 pid) const;
};

} // namespace wren
