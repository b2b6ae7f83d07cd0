/*
 * Assembles the window icon from one PNG per size. The data folder found from the executable is
 * searched first; a null result there sends the same name to the icon theme.
 */
#include "Features/Shared/AppIcon.h"

#include "Platform/InstallLayout.h"
#include "WrenCore/Focus/AllowedApps.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace wren::AppIcon {

QString themeName()
{
    return QString(AllowedApps::wrenfoldBundleID);
}

QIcon fromFolder(const QString& themeFolder, int largestSide)
{
    // The back-reference admits squares only: “48x48” matches, “48x32” and “48x48@2” don't.
    static const QRegularExpression sizeFolder(QStringLiteral("^([1-9][0-9]{0,3})x\\1$"));
    QIcon icon;
    const QString file = QStringLiteral("apps/") + themeName() + QStringLiteral(".png");
    const QStringList folders = QDir(themeFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& folder : folders) {
        const QRegularExpressionMatch match = sizeFolder.match(folder);
        if (!match.hasMatch())
            continue;
        const QString path = QDir(themeFolder).filePath(folder + u'/' + file);
        const int side = match.captured(1).toInt();
        // With a limit of 128, the 128 folder is used and 256 skipped. Missing files are never
        // added, so the icon stays null when none is found, which the fallback relies on.
        if (side <= largestSide && QFileInfo(path).isFile())
            icon.addFile(path, QSize(side, side));
    }
    return icon;
}

QIcon icon()
{
    const QString data = InstallLayout::dataFolder(InstallLayout::executableFolder());
    const QIcon installed = fromFolder(data + QStringLiteral("/icons/hicolor"));
    return installed.isNull() ? QIcon::fromTheme(themeName()) : installed;
}

} // namespace wren::AppIcon
