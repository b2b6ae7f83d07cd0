#pragma once

#include "WrenCore/UserError.h"

#include <QString>

#include <system_error>

namespace wren {

/// A failed file-system operation: what was attempted, on which path, and the system's reason.
/// "Couldn't create the folder “/home/ana/Data”: Permission denied"
class FileError : public UserError
{
public:
    enum class Operation {
        createFolder,
        readFile,
        writeFile,
        remove,
    };

    FileError(Operation operation, QString path, QString reason);
    /// The reason is the system's text for `error`.
    FileError(Operation operation, QString path, const std::error_code& error);

    Operation operation() const { return m_operation; }
    const QString& path() const { return m_path; }
    const QString& reason() const { return m_reason; }

private:
    Operation m_operation;
    QString m_path;
    QString m_reason;
};

} // namespace wren
