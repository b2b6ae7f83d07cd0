/*
 * Fixes an error's message from its kind at construction.
 */
#include "WrenStore/Backups/BackupError.h"

namespace wren {

namespace {

QString sentence(BackupError::Kind kind)
{
    switch (kind) {
    case BackupError::Kind::notABackup:
        return QStringLiteral("That isn't a Wrenfold backup, or it is damaged.");
    case BackupError::Kind::madeByNewerVersion:
        return QStringLiteral("That backup was made by a newer version of Wrenfold. Update Wrenfold to restore it.");
    case BackupError::Kind::sessionRunning:
        return QStringLiteral("Finish or give up the focus session first.");
    }
    // Reached only by a value outside the enum; the switch has no default, so compilers can warn
    // about an unhandled kind.
    return {};
}

} // namespace

// Uses the parameter, since the base is built before `m_kind` is set.
BackupError::BackupError(Kind kind) : UserError(sentence(kind)), m_kind(kind) {}

} // namespace wren
