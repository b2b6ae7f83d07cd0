#pragma once

#include "Platform/UrlOpener.h"

#include <QProcessEnvironment>
#include <QStringList>

namespace wren {

/// Opens links with the desktop's default handlers (`QDesktopServices::openUrl`, which runs the desktop's
/// opener). A scheme counts as handled when a "mimeapps.list" names a default for "x-scheme-handler/<scheme>" or
/// an installed application lists that type; "file" links always are.
class DesktopUrlOpener final : public UrlOpener
{
public:
    /// `mimeAppsFiles` in the order the desktop consults them; `applicationFolders` highest priority first.
    DesktopUrlOpener(QStringList mimeAppsFiles, QStringList applicationFolders);

    /// Over the standard places of `environment`.
    static DesktopUrlOpener standard(const QProcessEnvironment& environment);

    bool open(const QUrl& url) override;
    bool canOpen(const QUrl& url) const override;

private:
    QStringList m_mimeAppsFiles;
    QStringList m_applicationFolders;
};

} // namespace wren
