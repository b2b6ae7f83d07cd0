/*
 * Turns desktop entries into a sorted list of applications that can be searched by word.
 * `standardDataFolders` builds the folder list from the environment, the constructor keeps it, and
 * `scan` reads the "applications" folder below each through a fresh `DesktopAppIndex`. The order
 * of that list is the priority order, so it is kept from start to end. A scan stores nothing in
 * the object, and its results can be searched with `matches` without reading the disk again.
 */
#include "Platform/InstalledApplications.h"

#include "Platform/DesktopAppIndex.h"

#include <QCollator>
#include <QDir>

#include <algorithm>

namespace wren {

bool InstalledApplications::Application::matches(QStringView query) const
{
    const auto found = [this](QStringView word) {
        if (name.contains(word, Qt::CaseInsensitive) || genericName.contains(word, Qt::CaseInsensitive) ||
            comment.contains(word, Qt::CaseInsensitive))
            return true;
        return std::any_of(keywords.begin(), keywords.end(),
                           [word](const QString& keyword) { return keyword.contains(word, Qt::CaseInsensitive); });
    };
    // Tabs and runs of spaces separate words as one space does.
    const QString words = query.toString().simplified();
    // The pieces are views into `words`, which must therefore outlive the loop. With the keywords
    // "PDF" and "Viewer", "pdf view" matches because each word is found on its own; "pdf edit"
    // fails at "edit" unless another field holds it.
    for (const QStringView word : QStringView(words).split(u' ', Qt::SkipEmptyParts)) {
        if (!found(word))
            return false;
    }
    return true;
}

InstalledApplications::InstalledApplications(QStringList dataFolders) : m_dataFolders(std::move(dataFolders)) {}

QStringList InstalledApplications::standardDataFolders(const QProcessEnvironment& environment)
{
    QString dataHome = environment.value(QStringLiteral("XDG_DATA_HOME"));
    // A relative value counts as unset, as the XDG base directory rules ask.
    if (dataHome.isEmpty() || !QDir::isAbsolutePath(dataHome))
        dataHome = environment.value(QStringLiteral("HOME")) + QStringLiteral("/.local/share");
    QStringList folders{dataHome, dataHome + QStringLiteral("/flatpak/exports/share")};
    QString dataDirs = environment.value(QStringLiteral("XDG_DATA_DIRS"));
    if (dataDirs.isEmpty())
        dataDirs = QStringLiteral("/usr/local/share:/usr/share");
    for (const QString& dir : dataDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(dir))
            folders << dir;
    }
    folders << QStringLiteral("/var/lib/flatpak/exports/share") << QStringLiteral("/var/lib/snapd/desktop");
    for (QString& folder : folders)
        folder = QDir::cleanPath(folder);
    // Duplicates go only after cleaning, so that "/usr/share/" and "/usr/share" count as one. The
    // first occurrence stays, which keeps its higher priority.
    folders.removeDuplicates();
    return folders;
}

QStringList InstalledApplications::applicationFolders() const
{
    QStringList folders;
    for (const QString& folder : m_dataFolders)
        folders << folder + QStringLiteral("/applications");
    return folders;
}

QList<InstalledApplications::Application> InstalledApplications::scan(const QLocale& locale) const
{
    DesktopAppIndex index(applicationFolders());
    index.rescan();
    QList<Application> applications;
    for (const DesktopAppIndex::App& app : index.apps()) {
        if (!app.isApplication() || app.noDisplay)
            continue;
        QString name = app.localizedName(locale).simplified();
        if (name.isEmpty())
            name = app.id;
        QStringList keywords;
        // The list normally ends in a semicolon, so "PDF;Viewer;" splits into three pieces; the
        // empty last one is dropped, since it is no keyword.
        for (const QString& keyword : app.localizedDetail(QStringLiteral("Keywords"), locale).split(u';')) {
            if (!keyword.trimmed().isEmpty())
                keywords.append(keyword.simplified());
        }
        applications.append(Application{app.id, name, app.icon,
                                        app.localizedDetail(QStringLiteral("GenericName"), locale).simplified(),
                                        app.localizedDetail(QStringLiteral("Comment"), locale).simplified(),
                                        keywords});
    }
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Names that compare equal keep the order the index gave them.
    std::stable_sort(applications.begin(), applications.end(), [&collator](const Application& a, const Application& b) {
        return collator.compare(a.name, b.name) < 0;
    });
    return applications;
}

} // namespace wren
