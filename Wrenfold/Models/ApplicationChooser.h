#pragma once

#include <QStringList>

namespace wren {

/// Lets the student pick installed applications, several at once. The app shows its chooser of the desktop's
/// applications; tests swap in a recording fake.
class ApplicationChooser
{
public:
    virtual ~ApplicationChooser() = default;

    /// The chosen applications' desktop entry ids in the chooser's order; empty when the student cancels.
    virtual QStringList chooseApplications() = 0;
};

} // namespace wren
