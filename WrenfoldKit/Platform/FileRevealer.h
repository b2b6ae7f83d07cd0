#pragma once

#include <QString>

#include <optional>

namespace wren {

/// Shows a file or folder selected in the desktop's file manager. Used on the main thread only.
class FileRevealer
{
public:
    virtual ~FileRevealer() = default;

    /// Asks the file manager over D-Bus to select `path`; without one, opens the folder that holds it. Nothing on
    /// success, else why neither worked.
    virtual std::optional<QString> reveal(const QString& path);
};

} // namespace wren
