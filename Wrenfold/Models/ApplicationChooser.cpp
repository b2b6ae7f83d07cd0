#include "Models/ApplicationChooser.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QUrl>

namespace wren {

QStringList ApplicationChooser::chooseApplications()
{
    QStringList folders = m_folders;
    // Flatpak's exported entries live beside the usual ones; offer them even where XDG_DATA_DIRS leaves them out.
    folders << QDir::homePath() + QStringLiteral("/.local/share/flatpak/exports/share/applications")
            << QStringLiteral("/var/lib/flatpak/exports/share/applications");
    folders.removeDuplicates();
    QList<QUrl> sidebar;
    QString start;
    for (const QString& folder : std::as_const(folders)) {
        const QDir dir(folder);
        if (!dir.exists())
            continue;
        sidebar << QUrl::fromLocalFile(folder);
        // The first folder is the user's own, often empty: start in the first system one with entries.
        if (start.isEmpty() && folder != folders.first() &&
            !dir.entryList({QStringLiteral("*.desktop")}, QDir::Files).isEmpty())
            start = folder;
    }
    if (start.isEmpty() && !sidebar.isEmpty())
        start = sidebar.first().toLocalFile();

    QFileDialog dialog(m_parent, QCoreApplication::translate("ApplicationChooser", "Choose Apps"), start);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilter(QCoreApplication::translate("ApplicationChooser", "Applications (*.desktop)"));
    dialog.setLabelText(QFileDialog::Accept, QCoreApplication::translate("ApplicationChooser", "Allow"));
    dialog.setSidebarUrls(sidebar);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

} // namespace wren
