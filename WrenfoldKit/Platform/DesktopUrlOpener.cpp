#include "Platform/DesktopUrlOpener.h"

#include "Platform/DesktopAppIndex.h"
#include "Platform/MimeDefaults.h"

#include <QDesktopServices>

namespace wren {

DesktopUrlOpener::DesktopUrlOpener(QStringList mimeAppsFiles, QStringList applicationFolders)
    : m_mimeAppsFiles(std::move(mimeAppsFiles)), m_applicationFolders(std::move(applicationFolders))
{
}

DesktopUrlOpener DesktopUrlOpener::standard(const QProcessEnvironment& environment)
{
    return DesktopUrlOpener(MimeDefaults::searchFiles(environment), DesktopAppIndex::standardFolders(environment));
}

bool DesktopUrlOpener::open(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

bool DesktopUrlOpener::canOpen(const QUrl& url) const
{
    const QString scheme = url.scheme().toLower();
    if (scheme.isEmpty())
        return false;
    if (scheme == u"file")
        return true;
    const QString type = QStringLiteral("x-scheme-handler/") + scheme;
    if (MimeDefaults::defaultApp(type, m_mimeAppsFiles))
        return true;
    // Read on each call: the form asks once per mail, and a mail app installed meanwhile then counts.
    DesktopAppIndex index(m_applicationFolders);
    index.rescan();
    for (const DesktopAppIndex::App& app : index.apps()) {
        if (app.isApplication() && app.mimeTypes.contains(type))
            return true;
    }
    return false;
}

} // namespace wren
