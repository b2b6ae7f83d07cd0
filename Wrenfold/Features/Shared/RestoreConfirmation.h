#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/Instant.h"

class QMessageBox;
class QPushButton;
class QWidget;

namespace wren {

/// The alert that asks before a backup replaces everything, wherever a restore starts (the Data tab, the screen
/// for a damaged data file). Window-modal and deleted when closed; the caller connects `finished` and opens it.
/// Return never restores: "Cancel" is both the default and the escape button.
struct RestoreConfirmation
{
    QMessageBox* box;
    QPushButton* restore;

    static RestoreConfirmation make(QWidget* parent, Instant backupCreatedAt, const Calendar& calendar);
};

} // namespace wren
