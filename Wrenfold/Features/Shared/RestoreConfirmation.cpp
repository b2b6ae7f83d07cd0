/*
 * Builds the restore question as a warning box and returns it unopened, together with its restore
 * button, so the caller can compare that with the button clicked.
 */
#include "Features/Shared/RestoreConfirmation.h"

#include "Features/Shared/AlertWidth.h"
#include "Features/Shared/DateText.h"

#include <QMessageBox>
#include <QPushButton>

namespace wren {

RestoreConfirmation RestoreConfirmation::make(QWidget* parent, Instant backupCreatedAt, const Calendar& calendar)
{
    auto* box = new QMessageBox(parent);
    box->setObjectName(QStringLiteral("restoreConfirmation"));
    // The box owns its buttons, so both returned pointers die with it after closing.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->setIcon(QMessageBox::Warning);
    box->setTextFormat(Qt::PlainText);
    box->setWindowTitle(QMessageBox::tr("Restore this backup?"));
    box->setText(QMessageBox::tr("Restore this backup?"));
    // The date is set between two translated pieces, so the first must keep its trailing space.
    box->setInformativeText(QMessageBox::tr("Everything in Wrenfold will be replaced with the backup from ") +
                            DateText::text(u"yMMMMdjmm", backupCreatedAt, calendar) +
                            QMessageBox::tr(". Your current data is backed up first, so you can go back. "
                                            "Wrenfold then restarts."));
    QPushButton* restore = box->addButton(QMessageBox::tr("Restore and Restart"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box->addButton(QMessageBox::Cancel);
    cancel->setText(QMessageBox::tr("Cancel"));
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    // An auto-default button becomes the dialog's default while focused; turned off, Cancel keeps
    // that role.
    restore->setAutoDefault(false);
    AlertWidth::fitTitle(*box);
    return {box, restore};
}

} // namespace wren
