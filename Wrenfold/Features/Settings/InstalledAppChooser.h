#pragma once

#include "Models/ApplicationChooser.h"
#include "Platform/InstalledApplications.h"

#include <QLocale>

namespace wren {

/// The app's application chooser: reads the installed applications afresh each time (one installed meanwhile
/// shows) and asks in an `AppChooserDialog`, modal over the active window.
class InstalledAppChooser final : public ApplicationChooser
{
public:
    explicit InstalledAppChooser(InstalledApplications applications, const QLocale& locale = QLocale());

    QStringList chooseApplications() override;

private:
    InstalledApplications m_applications;
    QLocale m_locale;
};

} // namespace wren
