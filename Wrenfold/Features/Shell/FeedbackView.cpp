/*
 * Titles the placeholder sheet for feedback and sets its object name.
 */
#include "Features/Shell/FeedbackView.h"

namespace wren {

FeedbackView::FeedbackView(AppModel& model, QWidget* parent) : PlaceholderSheet(QStringLiteral("Send Feedback"), parent)
{
    Q_UNUSED(model);
    setObjectName(QStringLiteral("feedback"));
}

} // namespace wren
