/*
 * Builds the message of a failed file operation once, at construction, from the operation, path
 * and reason. The constructor taking an error code turns it into words first and then delegates to
 * the one taking text, so both give the same wording.
 */
#include "WrenCore/FileError.h"

#include <cerrno>

namespace wren {

namespace {

QString sentence(FileError::Operation operation, const QString& path, const QString& reason)
{
    QString text;
    switch (operation) {
    case FileError::Operation::createFolder:
        text = QStringLiteral("Couldn't create the folder “%1”").arg(path);
        break;
    case FileError::Operation::readFile:
        text = QStringLiteral("Couldn't read the file “%1”").arg(path);
        break;
    case FileError::Operation::writeFile:
        text = QStringLiteral("Couldn't write the file “%1”").arg(path);
        break;
    case FileError::Operation::remove:
        text = QStringLiteral("Couldn't remove “%1”").arg(path);
        break;
    }
    // Appended after arg() has run, so a "%1" inside the reason stays as written.
    if (!reason.isEmpty())
        text += QStringLiteral(": ") + reason;
    return text;
}

} // namespace

FileError::FileError(Operation operation, QString path, QString reason)
    : m_operation(operation), m_path(std::move(path)), m_reason(std::move(reason))
{
    // Uses the members because the parameters have already been moved from.
    setMessage(sentence(m_operation, m_path, m_reason));
}

// Only generic and system codes are read as errno values; in another category the same number can
// mean something else, so that category's own message is used.
FileError::FileError(Operation operation, QString path, const std::error_code& error)
    : FileError(operation, std::move(path),
                error.category() == std::generic_category() || error.category() == std::system_category()
                    ? reasonFor(error.value())
                    : QString::fromStdString(error.message()))
{
}

QString FileError::reasonFor(int errorNumber)
{
    if (errorNumber == ENOSPC || errorNumber == EDQUOT)
        return QStringLiteral("The disk is full");
    return QString::fromStdString(std::generic_category().message(errorNumber));
}

} // namespace wren
