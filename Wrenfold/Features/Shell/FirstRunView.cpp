/*
 * Titles the placeholder sheet for the first-run set-up and sets its object name.
 */
#include "Features/Shell/FirstRunView.h"

namespace wren {

FirstRunView::FirstRunView(SetupModel& setup, AppModel& model, QWidget* parent)
    : PlaceholderSheet(QStringLiteral("Set Up Wrenfold"), parent)
{
    Q_UNUSED(setup);
    Q_UNUSED(model);
    setObjectName(QStringLiteral("firstRun"));
}

} // namespace wren
