#pragma once

#include <QList>
#include <QLocale>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

namespace wren {

/// The applications a student can pick from: the desktop entries in the "applications" folder of each XDG data
/// folder, Flatpak's and Snap's exports included, as the desktop's own menu shows them. Entries that are not
/// applications, deleted (Hidden) or kept out of menus (NoDisplay) are left out; an entry in an earlier folder
/// hides one of the same id in a later folder, whatever it says. Nothing of an entry is run.
class InstalledApplications
{
public:
    struct Application
    {
        /// The desktop entry id ("org.gnome.Evince").
        QString id;
        /// The Name for the locale, on one line; the id when the entry has none.
        QString name;
        /// Icon: a theme name or an absolute path; absent when the entry names none.
        std::optional<QString> icon;
        /// What the app does, for the locale, each on one line: GenericName ("Text Editor"), Comment and
        /// Keywords ("PDF", "Viewer"). A student looks for an app as often by these as by its name.
        QString genericName;
        QString comment;
        QStringList keywords;

        /// Whether each word of `query` is found, ignoring case, in the name, the generic name, a keyword or the
        /// comment (not necessarily the same one); an empty query matches every application.
        bool matches(QStringView query) const;

        bool operator==(const Application&) const = default;
    };

    /// `dataFolders`: the XDG data folders ("~/.local/share", "/usr/share" …), highest priority first.
    explicit InstalledApplications(QStringList dataFolders);

    /// `$XDG_DATA_HOME`, Flatpak's exports of the user, each `$XDG_DATA_DIRS` entry, Flatpak's exports of the
    /// system and Snap's (each once, in that order; the XDG defaults where the variables are unset). Flatpak and
    /// Snap add theirs to `$XDG_DATA_DIRS` only in sessions started after they were installed.
    static QStringList standardDataFolders(const QProcessEnvironment& environment);

    const QStringList& dataFolders() const { return m_dataFolders; }
    /// Each data folder's "applications", in the same order: the folders an index of entry ids reads.
    QStringList applicationFolders() const;

    /// Reads the folders now: the applications sorted by name, ignoring case, under `locale`.
    QList<Application> scan(const QLocale& locale) const;

private:
    QStringList m_dataFolders;
};

} // namespace wren
