#pragma once

#include "WrenCore/UserError.h"

namespace wren {

/// Why a backup can't be restored; the message is shown as it stands.
class BackupError : public UserError
{
public:
    enum class Kind {
        notABackup,
        madeByNewerVersion,
        sessionRunning,
    };

    explicit BackupError(Kind kind);

    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

} // namespace wren
