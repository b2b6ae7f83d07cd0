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
    /// The reason is the system's text for `error` (see `reasonFor`).
    FileError(Operation operation, QString path, const std::error_code& error);

    /// The words for a system error number: "The disk is full" for a full disk or an exhausted quota (the
    /// commonest failure of a copy to a USB drive), the system's own text otherwise.
    static QString reasonFor(int errorNumber);

    Operation operation() const { return m_operation; }
    const QString& path() const { return m_path; }
    const QString& reason() const { return m_reason; }

private:
    Operation m_operation;
    QString m_path;
    QString m_reason;
};

} // namespace wren
