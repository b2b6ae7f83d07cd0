#include "Platform/FileRevealer.h"

#include "Platform/ChildProcessRunner.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>
#include <QPointer>
#include <QThreadPool>
#include <QUrl>

#include <memory>
#include <utility>

namespace wren {

namespace {

// A file manager that does not answer within this time counts as absent; the folder opens instead.
constexpr int showItemsTimeoutMilliseconds = 2000;
// An opener's line is the user's to read, not a log: one line, cut short.
constexpr qsizetype openerLineLimit = 300;

} // namespace

FileRevealer::FileRevealer() : FileRevealer(Options()) {}

FileRevealer::FileRevealer(Options options) : m_options(std::move(options)) {}

void FileRevealer::reveal(const QString& path, QObject* context, Done done)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QString parent = QFileInfo(absolute).absolutePath();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!m_options.askFileManager || !bus.isConnected()) {
        open(parent, context, std::move(done));
        return;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                       QStringLiteral("/org/freedesktop/FileManager1"),
                                       QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(absolute).toString(QUrl::FullyEncoded)} << QString();
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, showItemsTimeoutMilliseconds), context);
    const QPointer<QObject> guard(context);
    const bool hasContext = context != nullptr;
    QObject::connect(
        watcher, &QDBusPendingCallWatcher::finished, watcher,
        [this, watcher, parent, guard, hasContext, done = std::move(done)](QDBusPendingCallWatcher*) mutable {
            watcher->deleteLater();
            if (hasContext && !guard)
                return;
            if (!watcher->isError()) {
                if (done)
                    done(std::nullopt);
                return;
            }
            open(parent, guard, std::move(done));
        });
}

void FileRevealer::open(const QString& folder, QObject* context, Done done) const
{
    // The opener may run for as long as the file manager it starts, so it is watched off the main thread.
    // The answer goes through the application object, which outlives the pool's tasks, and reaches `done`
    // only while its context lives; the shared callback is made and called on the main thread only.
    auto callback = std::make_shared<std::function<void(const std::optional<QString>&)>>(
        [guard = QPointer<QObject>(context), hasContext = context != nullptr,
         done = std::move(done)](const std::optional<QString>& problem) {
            if ((guard || !hasContext) && done)
                done(problem);
        });
    QCoreApplication* application = QCoreApplication::instance();
    const Options options = m_options;
    QThreadPool::globalInstance()->start([application, callback, folder, options] {
        const ScriptResult result = ChildProcessRunner::launch(options.opener, {folder}, options.settle);
        const std::optional<QString> problem =
            openerProblem(options.opener, result.status, result.output, result.error);
        QMetaObject::invokeMethod(
            application, [callback, problem] { (*callback)(problem); }, Qt::QueuedConnection);
    });
}

std::optional<QString> FileRevealer::openerProblem(const QString& opener, int status, const QString& output,
                                                   const QString& error)
{
    if (status == 0 || status == ChildProcessRunner::stillRunning)
        return std::nullopt;
    const QString sentence = QStringLiteral("Couldn't open the folder.");
    const QString name = QFileInfo(opener).fileName();
    QString line;
    if (status == ChildProcessRunner::failedToStart) {
        line = QStringLiteral("\u201C%1\u201D could not be started: %2").arg(name, error);
    } else {
        for (const QString& candidate : output.split(QLatin1Char('\n'))) {
            if (!candidate.trimmed().isEmpty()) {
                line = candidate.trimmed();
                break;
            }
        }
        if (line.isEmpty())
            line = QStringLiteral("\u201C%1\u201D ended with status %2.").arg(name).arg(status);
    }
    if (line.size() > openerLineLimit)
        line = line.left(openerLineLimit) + QStringLiteral("\u2026");
    return sentence + QLatin1Char('\n') + line;
}

} // namespace wren
