/*
 * Runs the application scanner and the chooser dialog against desktop entries written to a
 * temporary folder, so what is installed on the machine plays no part. The fixture lays out three
 * data folders, a scan in a given locale turns them into a list of applications, and the dialog
 * shows that list, filters it and gives back the chosen ids. A test that needs more entries writes
 * them before it scans. The last test reads no files: it hands an environment to the function that
 * works out the data folders and checks their order and that none comes twice.
 */
#include "support/WrenTest.h"

#include "Features/Settings/AppChooserDialog.h"
#include "Platform/InstalledApplications.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace wren {
namespace {

/// Three XDG data folders: the user's, Flatpak's exports and the system's, with entries of every kind a desktop
/// holds.
class AppChooserDialogTest : public ::testing::Test
{
protected:
    // Five of these ten entries survive a scan: Evince, Firefox, Kate, "two.lines" and xterm. The
    // row counts in the tests rest on that, so an entry added here changes them.
    AppChooserDialogTest()
    {
        // Has the same id as a visible entry in "usr". The home folder is searched first, so this
        // one wins and neither is listed.
        write("home", "org.example.Masked", "Type=Application\nName=Masked\nNoDisplay=true\n");
        write("home", "org.example.Settings", "Type=Application\nName=Panel\nNoDisplay=true\nIcon=panel\n");
        write("flatpak/exports/share", "org.mozilla.firefox",
              "Type=Application\nName=Firefox\nIcon=org.mozilla.firefox\nExec=/usr/bin/flatpak run firefox\n");
        write("usr", "org.example.Masked", "Type=Application\nName=Masked\n");
        write("usr", "org.gnome.Evince",
              "Type=Application\nName=Document Viewer\nName[de]=Dokumentenbetrachter\n"
              "Icon=org.gnome.Evince\n");
        write("usr", "xterm", "Type=Application\nName=xterm\nExec=xterm\n");
        write("usr", "gone", "Type=Application\nName=Gone\nHidden=true\n");
        write("usr", "site", "Type=Link\nName=Site\nURL=https://example.com\n");
        write("usr", "kde/org.kde.kate", "Type=Application\nName=Kate\nIcon=/nowhere/kate.png\n");
        // The file gets a backslash and an "n", which the desktop entry format reads as a line
        // break. The scan must make one line of it, "Two Lines <b>bold</b>", and leave the tags as
        // plain characters.
        write("usr", "two.lines", "Type=Application\nName=Two\\nLines <b>bold</b>\n");
    }

    // A slash in `path` makes a nested folder, and writing the same path again replaces the file.
    // A failed ASSERT leaves this function alone, not its caller: the constructor or test goes on
    // with its next line.
    void write(const char* folder, const char* path, const QByteArray& keys)
    {
        const QString file = m_dir.filePath(QStringLiteral("%1/applications/%2.desktop").arg(folder, path));
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("[Desktop Entry]\n" + keys);
    }

    // The order is the precedence: an id found in an earlier folder hides the same id in a later
    // one, so the user's folder must stay first.
    InstalledApplications installed() const
    {
        return InstalledApplications({m_dir.filePath(QStringLiteral("home")),
                                      m_dir.filePath(QStringLiteral("flatpak/exports/share")),
                                      m_dir.filePath(QStringLiteral("usr"))});
    }

    // Asks the model the view shows, so rows the filter has taken out are missing and the order is
    // the one on screen.
    static QStringList names(const QListView& list)
    {
        QStringList shown;
        for (int i = 0; i < list.model()->rowCount(); ++i)
            shown << list.model()->index(i, 0).data().toString();
        return shown;
    }

    // Removed with the fixture. Each test has a fixture of its own, so entries one test adds are
    // not seen by another.
    QTemporaryDir m_dir;
};

TEST_F(AppChooserDialogTest, ListsTheMenusApplicationsByLocalisedNameWithIcons)
{
    // "de_DE" has to match the key `Name[de]`, which names the language without the country.
    const QList<InstalledApplications::Application> apps = installed().scan(QLocale(QStringLiteral("de_DE")));
    QStringList ids;
    for (const auto& app : apps)
        ids << app.id;
    // Sorted by name ignoring case; NoDisplay, Hidden and links left out; a user entry with NoDisplay hides the
    // system's entry of the same id; a nested entry's id joins its folders with "-".
    EXPECT_EQ(ids,
              (QStringList{QStringLiteral("org.gnome.Evince"), QStringLiteral("org.mozilla.firefox"),
                           QStringLiteral("kde-org.kde.kate"), QStringLiteral("two.lines"), QStringLiteral("xterm")}));
    EXPECT_EQ(apps.first().name, QStringLiteral("Dokumentenbetrachter"));
    EXPECT_EQ(apps.at(3).name, QStringLiteral("Two Lines <b>bold</b>"));
    // The entry has no English name of its own, so the plain `Name` is used.
    EXPECT_EQ(installed().scan(QLocale(QStringLiteral("en_GB"))).first().name, QStringLiteral("Document Viewer"));

    AppChooserDialog dialog(apps);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(names(*dialog.list()).first(), QStringLiteral("Dokumentenbetrachter"));
    // Row 3 is "Two Lines" in the sorted list. Its tooltip carries the id, which the row's text
    // doesn't show.
    EXPECT_TRUE(dialog.list()->model()->index(3, 0).data(Qt::ToolTipRole).toString().contains(u"two.lines"));
    // Every row has an icon to draw: the entry's, else a drawn stand-in (no Icon key, a path to nothing).
    for (int row = 0; row < dialog.list()->model()->rowCount(); ++row) {
        SCOPED_TRACE(row);
        const QIcon icon = dialog.list()->model()->index(row, 0).data(Qt::DecorationRole).value<QIcon>();
        EXPECT_FALSE(icon.pixmap(24).isNull());
    }
    EXPECT_EQ(dialog.allowButton()->text(), QStringLiteral("Allow"));
}

TEST_F(AppChooserDialogTest, TypingFiltersAndSeveralAreChosenInListOrder)
{
    AppChooserDialog dialog(installed().scan(QLocale(QStringLiteral("en_GB"))));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Nothing is selected yet, so there is nothing to allow.
    EXPECT_FALSE(dialog.allowButton()->isEnabled());

    // All five names hold an "e" somewhere, "xterm" in the middle and in lower case: the filter
    // ignores case and looks inside words.
    QTest::keyClicks(dialog.searchField(), QStringLiteral("E"));
    EXPECT_EQ(names(*dialog.list()),
              (QStringList{QStringLiteral("Document Viewer"), QStringLiteral("Firefox"), QStringLiteral("Kate"),
                           QStringLiteral("Two Lines <b>bold</b>"), QStringLiteral("xterm")}));
    // Without this the filter would read "EX" and match none of the names.
    QTest::keyClick(dialog.searchField(), Qt::Key_Backspace);
    QTest::keyClicks(dialog.searchField(), QStringLiteral("X"));
    EXPECT_EQ(names(*dialog.list()), (QStringList{QStringLiteral("Firefox"), QStringLiteral("xterm")}));

    // Down from the field picks the first match; Ctrl-click adds another; the list's order counts.
    QTest::keyClick(dialog.searchField(), Qt::Key_Down);
    // Row 1 of the filtered list. The rectangle must be taken after the typing, because filtering
    // moves the rows.
    const QRect xterm = dialog.list()->visualRect(dialog.list()->model()->index(1, 0));
    // visualRect() gives viewport coordinates, so the click goes to the viewport. A plain click
    // would replace the selection; with Ctrl, Firefox stays selected.
    QTest::mouseClick(dialog.list()->viewport(), Qt::LeftButton, Qt::ControlModifier, xterm.center());
    EXPECT_TRUE(dialog.allowButton()->isEnabled());
    EXPECT_EQ(dialog.chosenIds(), (QStringList{QStringLiteral("org.mozilla.firefox"), QStringLiteral("xterm")}));

    // A row the filter hides is no longer chosen.
    QTest::keyClicks(dialog.searchField(), QStringLiteral("t"));
    // The field still held "X", so the filter is now "Xt", which "xterm" contains and "Firefox"
    // doesn't.
    EXPECT_EQ(dialog.chosenIds(), QStringList{QStringLiteral("xterm")});
    dialog.searchField()->clear();
    EXPECT_EQ(dialog.list()->model()->rowCount(), 5);

    // Return works from the search field; the keyboard needn't go to the button first.
    QTest::keyClick(dialog.searchField(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// The typed words may be found in different texts of an app, but one app must have them all: "djvu
// viewer" takes one word from Atril's keywords and the other from its name, while "pdf editor"
// finds nothing, as Atril has the first and Mousepad the second.
TEST_F(AppChooserDialogTest, TypingFindsAnAppByWhatItDoes)
{
    // Entries as Xfce and MATE ship them: what the app does is in GenericName, Keywords and Comment, not its name.
    write("usr", "atril",
          "Type=Application\nName=Atril Document Viewer\nGenericName=Document Viewer\n"
          "Keywords=PDF;PostScript;DjVu;\nKeywords[de]=PDF;Betrachter;\nComment=View multi-page documents\n");
    write("usr", "org.xfce.mousepad",
          "Type=Application\nName=Mousepad\nGenericName=Text Editor\nGenericName[de]=Texteditor\n"
          "Comment=Simple Text Editor\n");
    // With neither GenericName nor Keywords, this entry can be found by "handwritten" through its
    // Comment alone.
    write("usr", "xournalpp", "Type=Application\nName=Xournal++\nComment=Take handwritten notes\n");
    struct Case
    {
        const char* locale;
        const char* typed;
        QStringList shown;
    };
    // The two spaces in "Text  editor" count as one gap, and "mouse" shows that the start of a
    // word is enough.
    const Case cases[] = {
        {"en_GB", "pdf", {QStringLiteral("Atril Document Viewer")}},
        {"en_GB", "editor", {QStringLiteral("Mousepad")}},
        {"en_GB", "Text  editor", {QStringLiteral("Mousepad")}},
        {"en_GB", "handwritten", {QStringLiteral("Xournal++")}},
        {"en_GB", "djvu viewer", {QStringLiteral("Atril Document Viewer")}},
        {"en_GB", "mouse", {QStringLiteral("Mousepad")}},
        {"en_GB", "viewer", {QStringLiteral("Atril Document Viewer"), QStringLiteral("Document Viewer")}},
        {"en_GB", "pdf editor", {}},
        // The locale's own keywords and generic name stand in for the plain ones.
        {"de_DE", "betrachter", {QStringLiteral("Atril Document Viewer"), QStringLiteral("Dokumentenbetrachter")}},
        {"de_DE", "texteditor", {QStringLiteral("Mousepad")}},
        {"de_DE", "djvu", {}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(std::string(row.locale) + " " + row.typed);
        // Scanned anew for each row, since the locale decides which names and keywords are read.
        // The dialog is never shown: the key events go straight to the field.
        AppChooserDialog dialog(installed().scan(QLocale(QString::fromLatin1(row.locale))));
        QTest::keyClicks(dialog.searchField(), QString::fromLatin1(row.typed));
        EXPECT_EQ(names(*dialog.list()), row.shown);
        dialog.searchField()->clear();
        // The fixture's five applications and the three written above.
        EXPECT_EQ(dialog.list()->model()->rowCount(), 8);
    }
}

// The environment is passed in, not taken from the process, so the result is the same on any
// machine.
TEST(InstalledApplicationsTest, StandardDataFoldersAddFlatpakAndSnapExportsOnce)
{
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("HOME"), QStringLiteral("/home/me"));
    // With HOME alone, the XDG defaults stand in: ".local/share" for the user, then
    // "/usr/local/share" and "/usr/share" for the system.
    EXPECT_EQ(
        InstalledApplications::standardDataFolders(environment),
        (QStringList{QStringLiteral("/home/me/.local/share"),
                     QStringLiteral("/home/me/.local/share/flatpak/exports/share"), QStringLiteral("/usr/local/share"),
                     QStringLiteral("/usr/share"), QStringLiteral("/var/lib/flatpak/exports/share"),
                     QStringLiteral("/var/lib/snapd/desktop")}));

    environment.insert(QStringLiteral("XDG_DATA_HOME"), QStringLiteral("/data"));
    // The first folder, less its trailing slash, is the Flatpak export already derived from
    // XDG_DATA_HOME, so it is listed once. "/var/lib/flatpak/exports/share" keeps its place ahead
    // of "/usr/share" and is not added again at the end, "relative" is dropped as it isn't
    // absolute, and the snap folder still comes last.
    environment.insert(
        QStringLiteral("XDG_DATA_DIRS"),
        QStringLiteral("/data/flatpak/exports/share/:/var/lib/flatpak/exports/share:relative:/usr/share"));
    const InstalledApplications installed(InstalledApplications::standardDataFolders(environment));
    EXPECT_EQ(installed.dataFolders(),
              (QStringList{QStringLiteral("/data"), QStringLiteral("/data/flatpak/exports/share"),
                           QStringLiteral("/var/lib/flatpak/exports/share"), QStringLiteral("/usr/share"),
                           QStringLiteral("/var/lib/snapd/desktop")}));
    EXPECT_EQ(installed.applicationFolders().first(), QStringLiteral("/data/applications"));
}

} // namespace
} // namespace wren
