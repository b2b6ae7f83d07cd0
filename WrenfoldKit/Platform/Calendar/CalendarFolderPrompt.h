#pragma once

#include <QString>

#include <optional>

namespace wren {

/// Asks the student to confirm or choose the folder that holds their calendars. Used on the main thread only.
class CalendarFolderPrompt
{
public:
    virtual ~CalendarFolderPrompt() = default;

    /// Opens at `defaultFolder`; the chosen folder, or nothing when the student cancels.
    virtual std::optional<QString> chooseFolder(const QString& defaultFolder) = 0;
};

} // namespace wren
