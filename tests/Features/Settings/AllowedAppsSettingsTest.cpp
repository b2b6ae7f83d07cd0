/*
 * Runs the settings page for allowed applications against desktop entry files in a temporary
 * directory, with fakes for the application chooser and the list of running windows. Changes made
 * on the page go to the session controller, which holds the allowed ids, and the tests compare
 * that list with the rows of the view. Two tests work without the page: one checks how a single
 * row looks, the other how open windows become menu entries. Entries must exist before the page is
 * made, or before an action that reads the folders again.
 */
#include "support/WrenTest.h"

#include "Features/Settings/AllowedAppsSettings.h"
#include "Features/Settings/AppRowLook.h"
#include "Features/Settings/RunningApps.h"
#include "Models/AppModelFixture.h"
#include "Features/Shared/UiColor.h"
#include "Models/FocusModel.h"
#include "WrenCore/Focus/SessionController.h"
#include "support/DesktopPalette.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace wren {
namespace {

/// Two applications folders in a temporary directory: "home" (the user's) and "usr" (the system's).
class AllowedAppsSettingsTest : public test::AppModelFixture
{
protected:
    // The page works on the controller that belongs to the model, so the page has to go first.
    ~AllowedAppsSettingsTest() override
    {
        view.reset();
        model.reset();
    }

    QString folder(const char* name) const { return m_dir.filePath(QStringLiteral("xdg/%1/applications").arg(name)); }

    // Creates the parent folders as needed, so entries may lie in nested directories. The open is
    // checked with EXPECT because ASSERT cannot be used in a function that returns a value.
    QString writeEntry(const QString& path, const QByteArray& text)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }

    // Builds the page on a fresh model. The German locale is fixed, so translated names do not
    // depend on the machine that runs the test.
    AllowedAppsSettings& make()
    {
        model = makeModel();
        view = std::make_unique<AllowedAppsSettings>(controller(), QStringList{folder("home"), folder("usr")},
                                                     &chooser(), &running(), QLocale(QStringLiteral("de_DE")));
        return *view;
    }

    // Valid only after make(), since the model is null until then.
    SessionController& controller() const { return model->focus()->controller(); }
    // The cast is unchecked and relies on the fixture having put its fake chooser into the
    // services.
    test::FakeApplicationChooser& chooser()
    {
        return static_cast<test::FakeApplicationChooser&>(*m_services.applicationChooser);
    }
    test::FakeRunningAppsSource& running() { return static_cast<test::FakeRunningAppsSource&>(*m_services.runningApps); }

    // Reads the titles from the list's model in row order, so it also works while the page is not
    // shown.
    QStringList rowTitles() const
    {
        QStringList titles;
        const QAbstractItemModel* apps = view->list()->model();
        for (int i = 0; i < apps->rowCount(); ++i)
            titles << apps->index(i, 0).data().toString();
        return titles;
    }

    void selectRow(int row) const
    {
        view->list()->selectionModel()->select(view->list()->model()->index(row, 0),
                                               QItemSelectionModel::ClearAndSelect);
    }

    std::unique_ptr<AppModel> model;
    std::unique_ptr<AllowedAppsSettings> view;
};

TEST_F(AllowedAppsSettingsTest, DefaultsInOrderWithInstalledOnesNamed)
{
    writeEntry(folder("usr") + QStringLiteral("/org.gnome.Evince.desktop"),
               "[Desktop Entry]\nType=Application\nName=Document Viewer\nName[de]=Dokumentenbetrachter\n"
               "Icon=org.gnome.Evince\n");
    make();
    const QStringList& defaults = AllowedApps::defaultBundleIDs();
    ASSERT_EQ(defaults.size(), 7);
    QStringList expected = defaults;
    // Only the first default has a desktop entry, so it shows its German name. The other six fall
    // back to their bare ids, and the order stays that of the defaults.
    expected[0] = QStringLiteral("Dokumentenbetrachter");
    EXPECT_EQ(rowTitles(), expected);
}

// The grey of an application not installed was worked out from the palette the list first showed with: after a
// live switch from dark to light it stayed pale on white.
TEST_F(AllowedAppsSettingsTest, AMissingApplicationsGreyFollowsALiveLightAndDarkSwitch)
{
    AllowedAppsSettings& v = make();
    v.resize(500, 400);
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    // No entries were written, so row 0 is an application that is not installed. The index is kept
    // through the switches, and each data() call has to answer with the colour of the palette then
    // in use.
    const QModelIndex missing = v.list()->model()->index(0, 0);
    test::switchToDarkAndBack(v, [&](const QPalette& palette) {
        EXPECT_EQ(missing.data(Qt::ForegroundRole).value<QColor>(), UiColor::secondary(palette));
    });
}

TEST_F(AllowedAppsSettingsTest, RowLooks)
{
    writeEntry(folder("usr") + QStringLiteral("/notes.desktop"), "[Desktop Entry]\nType=Application\nName=Notes.app\n");
    writeEntry(folder("usr") + QStringLiteral("/gone.desktop"),
               "[Desktop Entry]\nType=Application\nName=Gone\nHidden=true\n");
    DesktopAppIndex index({folder("usr")});
    index.rescan();
    const QLocale locale(QStringLiteral("en_GB"));
    // The name in the entry is "Notes.app", but the row shows "Notes": the ending is dropped for
    // display.
    EXPECT_EQ(AppRowLook::of(QStringLiteral("notes"), index, locale),
              (AppRowLook{std::nullopt, QStringLiteral("checkmark.app"), QStringLiteral("Notes"), false}));
    // An entry marked Hidden=true counts as not installed, although its file is there. It gets the
    // same look as an id without a file: the id itself as title and the question mark symbol.
    for (const QString& id : {QStringLiteral("gone"), QStringLiteral("org.example.Missing")}) {
        const AppRowLook missing{std::nullopt, QStringLiteral("questionmark.app"), id, true};
        EXPECT_EQ(AppRowLook::of(id, index, locale), missing) << id.toStdString();
    }
}

TEST_F(AllowedAppsSettingsTest, ChooserAddsOnlyNewInstalledApplicationsInItsOrder)
{
    writeEntry(folder("usr") + QStringLiteral("/org.gnome.Evince.desktop"),
               "[Desktop Entry]\nType=Application\nName=Viewer\n");
    writeEntry(folder("usr") + QStringLiteral("/site.desktop"),
               "[Desktop Entry]\nType=Link\nName=Site\nURL=https://example.com\n");
    writeEntry(folder("usr") + QStringLiteral("/app.wrenfold.Wrenfold.desktop"),
               "[Desktop Entry]\nType=Application\nName=Wrenfold\n");
    AllowedAppsSettings& v = make();
    const QStringList before = controller().allowedApps().bundleIDs;

    // Listed already, not an application, always allowed, not installed: nothing changes.
    chooser().setAnswer({QStringLiteral("org.gnome.Evince"), QStringLiteral("site"),
                         QStringLiteral("app.wrenfold.Wrenfold"), QStringLiteral("org.example.Gone")});
    v.addButton()->click();
    EXPECT_EQ(controller().allowedApps().bundleIDs, before);

    // Installed after the tab was made (the index is read again), nested ids, in the chooser's order.
    writeEntry(folder("usr") + QStringLiteral("/kde/org.kde.foo.desktop"),
               "[Desktop Entry]\nType=Application\nName=Foo\n");
    writeEntry(folder("home") + QStringLiteral("/bar.desktop"), "[Desktop Entry]\nType=Application\nName=Bar\n");
    // The id comes from the path below the applications folder, with the slash turned into a dash:
    // kde/org.kde.foo.desktop becomes "kde-org.kde.foo".
    chooser().setAnswer({QStringLiteral("kde-org.kde.foo"), QStringLiteral("bar")});
    v.addButton()->click();
    const QStringList added{QStringLiteral("kde-org.kde.foo"), QStringLiteral("bar")};
    EXPECT_EQ(controller().allowedApps().bundleIDs, before + added);
    EXPECT_EQ(rowTitles().mid(before.size()), (QStringList{QStringLiteral("Foo"), QStringLiteral("Bar")}));
}

TEST_F(AllowedAppsSettingsTest, RemoveNeedsASelectionAndDeleteOrBackspaceRemoveIt)
{
    AllowedAppsSettings& v = make();
    v.show();
    v.activateWindow();
    // Key presses reach the list only through keyboard focus, which needs an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    const QStringList before = controller().allowedApps().bundleIDs;
    EXPECT_FALSE(v.removeButton()->isEnabled());

    for (const Qt::Key key : {Qt::Key_Delete, Qt::Key_Backspace}) {
        // Read anew on each pass because the key press before removed the old first id. The
        // selection is empty after a removal, so the row has to be selected again as well.
        const QString first = controller().allowedApps().bundleIDs.first();
        v.list()->setFocus();
        selectRow(0);
        EXPECT_EQ(v.selection(), first);
        EXPECT_TRUE(v.removeButton()->isEnabled());
        QTest::keyClick(v.list(), key);
        EXPECT_FALSE(controller().allowedApps().bundleIDs.contains(first));
        EXPECT_EQ(v.selection(), std::nullopt);
        EXPECT_FALSE(v.removeButton()->isEnabled());
    }

    // The row menu's Remove leaves the selection (here another row) as it was.
    selectRow(0);
    const std::optional<QString> selected = v.selection();
    // The caller owns the returned menu. It is made for the last id while row 0 is selected, so
    // its Remove must act on the id it was made for and not on the selection.
    std::unique_ptr<QMenu> menu(v.makeRowMenu(controller().allowedApps().bundleIDs.last()));
    menu->actions().first()->trigger();
    // Two ids went by key and one through the row menu, which makes three. The button below
    // removes the selected row as the fourth.
    EXPECT_EQ(controller().allowedApps().bundleIDs.size(), before.size() - 3);
    EXPECT_EQ(v.selection(), selected);
    EXPECT_TRUE(v.list()->selectionModel()->isRowSelected(0));

    v.removeButton()->click();
    EXPECT_EQ(controller().allowedApps().bundleIDs.size(), before.size() - 4);
}

TEST_F(AllowedAppsSettingsTest, ManyAppsAreModelRowsWithOneLineNames)
{
    // The doubled backslash in the C++ string writes a backslash and an "n" to the file, which is
    // how a desktop entry spells a line break. The row must show it as a space.
    writeEntry(folder("usr") + QStringLiteral("/two.lines.desktop"),
               "[Desktop Entry]\nType=Application\nName=Two\\nLines\n");
    AllowedAppsSettings& v = make();
    AllowedApps apps;
    apps.bundleIDs << QStringLiteral("two.lines");
    for (int i = 0; i < 20000; ++i)
        apps.bundleIDs << QStringLiteral("org.example.App%1").arg(i);
    controller().setAllowedApps(apps);
    v.resize(480, 480);
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    const QStringList titles = rowTitles();
    // One named application plus 20000 generated ids gives 20001 rows, so the last row has index
    // 20000.
    ASSERT_EQ(titles.size(), 20001);
    EXPECT_EQ(titles.first(), QStringLiteral("Two Lines"));
    EXPECT_EQ(titles.last(), QStringLiteral("org.example.App19999"));
    // The bound is far below the number of rows, so it fails as soon as rows bring widgets of
    // their own, even if only the visible ones do.
    EXPECT_LT(v.list()->viewport()->findChildren<QWidget*>().size(), 5) << "no widget per row";
    selectRow(20000);
    EXPECT_EQ(v.selection(), QStringLiteral("org.example.App19999"));
}

TEST_F(AllowedAppsSettingsTest, RunningMenuAddsAndUnavailableDisables)
{
    WindowFacts alpha;
    alpha.gtkApplicationId = QStringLiteral("org.example.Alpha");
    running().setWindows({alpha});
    AllowedAppsSettings& v = make();
    v.fillRunningMenu();
    QList<QAction*> actions = v.runningButton()->menu()->actions();
    ASSERT_EQ(actions.size(), 1);
    EXPECT_EQ(actions.first()->text(), QStringLiteral("org.example.Alpha"));
    actions.first()->trigger();
    EXPECT_EQ(controller().allowedApps().bundleIDs.last(), QStringLiteral("org.example.Alpha"));
    // Filling replaces the earlier entries. Alpha was just added to the allowed list, so it is
    // left out now and the menu ends up empty.
    v.fillRunningMenu();
    EXPECT_TRUE(v.runningButton()->menu()->actions().isEmpty());

    running().setAvailable(false);
    // This page gets no chooser and a source that is unavailable, which turns off the two buttons
    // for separate reasons.
    AllowedAppsSettings blind(controller(), {}, nullptr, &running());
    EXPECT_FALSE(blind.runningButton()->isEnabled());
    EXPECT_EQ(blind.runningButton()->toolTip(), QStringLiteral("Running apps can't be listed on this desktop."));
    EXPECT_FALSE(blind.addButton()->isEnabled());

    // A Wayland source answers after the launch: the tab looks again when it shows.
    running().setAvailable(true);
    blind.show();
    EXPECT_TRUE(blind.runningButton()->isEnabled());
    EXPECT_TRUE(blind.runningButton()->toolTip().isEmpty());
}

TEST(RunningAppsTest, SkipsUnresolvedAndAllowedKeepsFirstWindowAndSortsStably)
{
    QTemporaryDir dir;
    const QString apps = dir.filePath(QStringLiteral("applications"));
    QDir().mkpath(apps);
    const auto write = [&](const QString& id, const QByteArray& name) {
        QFile file(apps + u'/' + id + QStringLiteral(".desktop"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nType=Application\nName=" + name + "\n");
    };
    write(QStringLiteral("b1"), "beta");
    write(QStringLiteral("a1"), "Alpha");
    write(QStringLiteral("a2"), "alpha");
    write(QStringLiteral("ok"), "Allowed");
    DesktopAppIndex index({apps});
    index.rescan();
    const auto window = [](const char* id) {
        WindowFacts facts;
        // Without an id the facts keep their defaults, which stands for a window that cannot be
        // matched to an application.
        if (id)
            facts.gtkApplicationId = QString::fromLatin1(id);
        return facts;
    };
    const QList<WindowFacts> windows{window("b1"), window(nullptr), window("a2"), window("ok"),
                                     window("a1"), window("a2"), window("noname")};
    const auto resolve = [](const WindowFacts& facts) { return facts.gtkApplicationId; };
    AllowedApps allowed;
    allowed.bundleIDs = {QStringLiteral("ok")};
    // Dropped are the window without an id, the allowed "ok" and the second "a2", which leaves b1,
    // a2, a1, noname. Sorting by name ignores case, so "alpha" and "Alpha" tie and a2 stays ahead
    // because its window came first. "noname" has no desktop entry and uses its id as name.
    const QList<RunningApps::Entry> entries =
        RunningApps::entries(windows, resolve, allowed, index, QLocale(QStringLiteral("en_GB")));
    EXPECT_EQ(entries, (QList<RunningApps::Entry>{{QStringLiteral("a2"), QStringLiteral("alpha")},
                                                   {QStringLiteral("a1"), QStringLiteral("Alpha")},
                                                   {QStringLiteral("b1"), QStringLiteral("beta")},
                                                   {QStringLiteral("noname"), QStringLiteral("noname")}}));
}

} // namespace
} // namespace wren
