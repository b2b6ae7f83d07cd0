/*
 * Scans the installed applications on each call and returns the ids picked in a modal dialog.
 */
#include "Features/Settings/InstalledAppChooser.h"

#include "Features/Settings/AppChooserDialog.h"

#include <QApplication>

namespace wren {

InstalledAppChooser::InstalledAppChooser(InstalledApplications applications, const QLocale& locale)
    : m_applications(std::move(applications)), m_locale(locale)
{
}

QStringList InstalledAppChooser::chooseApplications()
{
    AppChooserDialog dialog(m_applications.scan(m_locale), QApplication::activeWindow());
    // Cancelling yields an empty list, the same as choosing nothing.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.chosenIds();
}

} // namespace wren
