#include "Features/Calendar/CalendarFolderDialog.h"

namespace wren {

const QString CalendarFolderDialog::title = QStringLiteral("Choose Your Calendars Folder");
const QString CalendarFolderDialog::acceptLabel = QStringLiteral("Use This Folder");

std::optional<QString> CalendarFolderDialog::chooseFolder(const QString& defaultFolder)
{
    return m_chooser.chooseFolder(FolderChooser::Request{defaultFolder, title, acceptLabel, std::nullopt});
}

} // namespace wren
