/*
 * Turns a watch's failure into one sentence and sets it as the library's error message.
 */
#include "Models/QueryWatch.h"

#include "Models/LibraryModel.h"

namespace wren {

QString QueryWatch::failureText(const QString& nounPhrase, const QString& description)
{
    return QStringLiteral("Wrenfold stopped receiving ") + nounPhrase + QStringLiteral(": ") + description;
}

void QueryWatch::reportFailure(const FailureReport& report, const QString& description)
{
    // The QPointer turns null when the library is destroyed; the report is then dropped.
    if (report.library)
        report.library->setErrorMessage(failureText(report.nounPhrase, description));
}

} // namespace wren
