#pragma once

#include "Models/FolderChooser.h"
#include "Platform/Calendar/CalendarFolderPrompt.h"

namespace wren {

/// Asks for the calendars folder through the folder chooser, opening at the suggested folder.
class CalendarFolderDialog final : public CalendarFolderPrompt
{
public:
    static const QString title;       // "Choose Your Calendars Folder"
    static const QString acceptLabel; // "Use This Folder"

    explicit CalendarFolderDialog(FolderChooser& chooser) : m_chooser(chooser) {}

    std::optional<QString> chooseFolder(const QString& defaultFolder) override;

private:
    FolderChooser& m_chooser;
};

} // namespace wren
