/*
 * Works the data tab of the settings through its buttons, with a data model that keeps its backups
 * in a temporary folder and fakes for the folder chooser, the file manager and the restart. A
 * backup or restore runs on after the click, so the tests call settleData() before they look at
 * the list or the message it leaves. Restoring has a step in between: the click opens an alert,
 * answer() presses one of its buttons, and the fake relauncher counts the restarts. The tab refers
 * to objects inside the model, which is therefore made first and destroyed last.
 */
#include "support/DesktopPalette.h"
#include "support/EventLoop.h"
#include "support/WrenTest.h"

#include "Features/Settings/BackupList.h"
#include "Features/Settings/DataSettings.h"
#include "Features/Settings/ExtraFolderRow.h"
#include "Features/Settings/SymbolNote.h"
#include "Features/Shared/ElidedLabel.h"
#include "Features/Shared/EmptyStateView.h"
#include "Features/Shared/UiColor.h"
#include "Models/AppModelFixture.h"
#include "Models/DataModel.h"
#include "Models/FocusModel.h"
#include "WrenCore/Focus/SessionController.h"
#include "support/ShownNotifications.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace wren {
namespace {

class DataSettingsTest : public test::AppModelFixture
{
protected:
    // The view was given references into the model, so it must go first. The base class is
    // destroyed after both, so the services they use are still there.
    ~DataSettingsTest() override
    {
        m_view.reset();
        m_model.reset();
    }

    /// The tab of a freshly launched app, shown as the settings window shows it.
    DataSettings& make()
    {
        // Call this once in a test: a second call would replace the model while the old view still
        // refers to it.
        m_model = makeModel();
        m_view = std::make_unique<DataSettings>(*m_model->data(), m_model->focus()->controller(), revealer(),
                                                m_services.environment);
        m_view->resize(560, 520);
        // Showing makes the tab read the backups folder, and the checks with isVisible() need it
        // on screen.
        m_view->show();
        return *m_view;
    }

    // This and the helpers built on it need `m_model`, so they can be called once make() has run
    // or the test has made the model itself.
    DataModel& data() const { return *m_model->data(); }
    SessionController& session() const { return m_model->focus()->controller(); }
    // The cast is unchecked: it relies on the base fixture having put the fakes into `m_services`.
    // The same goes for the relauncher.
    test::FakeFolderChooser& chooser() { return static_cast<test::FakeFolderChooser&>(*m_services.folderChooser); }
    test::FakeRelauncher& relauncher() { return static_cast<test::FakeRelauncher&>(*m_services.relauncher); }
    QString backupsFolder() const { return data().paths().backups(); }

    // `name` may have several levels, as in "USB stick/Wrenfold copies". EXPECT is used because
    // ASSERT can't stand in a function that returns a value.
    QString makeFolder(const QString& name) const
    {
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(QDir().mkpath(path));
        return path;
    }

    /// Lets the data worker finish and its results arrive.
    void settleData() { ASSERT_TRUE(test::waitUntil([this] { return !data().isBusy(); })); }

    /// Answers the open alert with the button reading `text`.
    void answer(const QString& text)
    {
        // Null when no alert is open. The ASSERT then ends this function but not the test, which
        // goes on with its next line.
        QMessageBox* box = m_view->confirmation();
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == text) {
                button->click();
                // Leaves at once, so neither the box nor its buttons are touched after a click
                // that may end the alert.
                return;
            }
        }
        ADD_FAILURE() << "no button " << text.toStdString();
    }

    std::unique_ptr<AppModel> m_model;
    std::unique_ptr<DataSettings> m_view;
};

TEST_F(DataSettingsTest, EmptyListThenAManualBackupOnTop)
{
    DataSettings& view = make();
    EXPECT_TRUE(view.list()->entries().isEmpty());
    EXPECT_TRUE(view.list()->emptyView()->isVisibleTo(&view));
    EXPECT_EQ(view.list()->emptyView()->title(), QStringLiteral("No backups yet"));
    EXPECT_FALSE(view.restoreButton()->isEnabled());
    EXPECT_FALSE(view.problemRow()->isVisibleTo(&view));

    // The fixture's clock starts at 11:00 on 12 March 2025, so an hour later the row reads 12:00.
    advance(3600);
    view.backUpButton()->click();
    settleData();
    ASSERT_EQ(view.list()->topLevelItemCount(), 1);
    EXPECT_EQ(view.list()->topLevelItem(0)->text(1), QStringLiteral("Manual"));
    EXPECT_EQ(view.list()->topLevelItem(0)->text(0), QStringLiteral("12 Mar 2025, 12:00"));
    EXPECT_FALSE(view.list()->emptyView()->isVisibleTo(&view));

    view.list()->topLevelItem(0)->setSelected(true);
    EXPECT_TRUE(view.restoreButton()->isEnabled());
    // The selection outlives a rebuild of the list.
    advance(60);
    view.backUpButton()->click();
    settleData();
    // The newest backup comes first, so the one selected before has moved from the first row to
    // the last. The selection follows the backup's path, not the row number.
    EXPECT_EQ(view.list()->selection(), view.list()->entries().last().path);
    EXPECT_TRUE(view.restoreButton()->isEnabled());
}

// Entered with Tab, the list had no row selected: "Restore…" stayed disabled and Tab went past it. The list selects
// its first row, the newest backup, as the keyboard comes in; one already chosen stays.
TEST_F(DataSettingsTest, TheListEnteredFromTheKeyboardSelectsItsFirstRow)
{
    DataSettings& view = make();
    // The clock moves a minute before each backup, so the two have different times and a clear
    // order.
    for (int backup = 0; backup < 2; ++backup) {
        advance(60);
        view.backUpButton()->click();
        settleData();
    }
    ASSERT_EQ(view.list()->topLevelItemCount(), 2);
    EXPECT_FALSE(view.restoreButton()->isEnabled());
    // A widget gets focus events only in an active window; without the wait the list would not
    // notice the keyboard coming in.
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    // The focus has to be outside the list for the next setFocus() to count as entering it, and
    // the selection has to be empty for the list to choose one.
    view.backUpButton()->setFocus(Qt::TabFocusReason);
    view.list()->clearSelection();
    ASSERT_FALSE(view.restoreButton()->isEnabled());

    view.list()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(view.list()->selection(), view.list()->entries().first().path);
    EXPECT_EQ(view.list()->currentItem(), view.list()->topLevelItem(0));
    EXPECT_TRUE(view.restoreButton()->isEnabled());

    // The second row is the older backup. Leaving the list and coming back with Shift+Tab must not
    // jump to the first row again.
    view.list()->setCurrentItem(view.list()->topLevelItem(1));
    view.backUpButton()->setFocus(Qt::TabFocusReason);
    view.list()->setFocus(Qt::BacktabFocusReason);
    EXPECT_EQ(view.list()->selection(), view.list()->entries().last().path);
}

// "Back Up Now" keeps the keyboard while the list changes where a reader does not look: it was silent. The
// outcome is told, the new backup or why there is none.
TEST_F(DataSettingsTest, BackUpNowTellsItsOutcome)
{
    DataSettings& view = make();
    // Set up before the click, so that what the click brings about is recorded.
    test::ShownNotifications told;
    advance(3600);
    view.backUpButton()->click();
    settleData();
    // A wait of its own, since the model can be idle before the notification has been seen.
    ASSERT_TRUE(test::waitUntil([&] { return !told.names().isEmpty(); }));
    EXPECT_EQ(told.names(), QStringList{QStringLiteral("Backed up: 12 Mar 2025, 12:00")});

    // A file where the backups folder should be.
    ASSERT_TRUE(QDir(backupsFolder()).removeRecursively());
    QFile blocker(backupsFolder());
    // Opening for writing creates the empty file. With the name taken by a file, no folder can be
    // made there and the backup fails.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    view.backUpButton()->click();
    settleData();
    // The names add up over the test: index 0 is the success from above, index 1 this failure. Its
    // beginning alone is compared, because the reason after the colon depends on the system.
    ASSERT_TRUE(test::waitUntil([&] { return told.names().size() == 2; }));
    EXPECT_TRUE(told.names().at(1).startsWith(QStringLiteral("The backup couldn't be made: ")))
        << told.names().at(1).toStdString();
}

TEST_F(DataSettingsTest, LooseBeforeUpdateCopyIsListed)
{
    DataSettings& view = make();
    // No backup has been made yet, so the folder may not exist.
    QDir().mkpath(backupsFolder());
    // The file stays empty, so the kind in the list can come from nothing but its name.
    QFile loose(QDir(backupsFolder()).filePath(QStringLiteral("Before update 2025-03-01 09.00.00.sqlite")));
    ASSERT_TRUE(loose.open(QIODevice::WriteOnly));
    loose.close();
    view.hide();
    view.show(); // showing the tab reads the folder again

    ASSERT_EQ(view.list()->topLevelItemCount(), 1);
    EXPECT_EQ(view.list()->topLevelItem(0)->text(1), QStringLiteral("Before update"));
}

TEST_F(DataSettingsTest, ActiveSessionBlocksRestoringButNotTheRest)
{
    DataSettings& view = make();
    view.backUpButton()->click();
    settleData();
    view.list()->topLevelItem(0)->setSelected(true);
    session().start(25, false);
    // A paused session still counts as active, so a pause doesn't open the way to restoring.
    session().pause();

    EXPECT_FALSE(view.restoreButton()->isEnabled());
    EXPECT_FALSE(view.restoreFromFolderButton()->isEnabled());
    EXPECT_TRUE(view.sessionNote()->isVisibleTo(&view));
    EXPECT_EQ(view.sessionNote()->text(), QStringLiteral("Finish or give up the focus session to restore."));
    for (QPushButton* button : {view.backUpButton(), view.showBackupsButton(), view.exportButton()})
        EXPECT_TRUE(button->isEnabled()) << button->text().toStdString();

    // The row menu still asks; the model refuses and the data stays as it was.
    const QList<BackupEntry> before = data().backups();
    // Made without a parent, so the test owns the menu and has to delete it.
    std::unique_ptr<QMenu> menu(view.list()->makeRowMenu(before.first(), nullptr));
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[1]->text(), QStringLiteral("Show in File Manager"));
    // The first action is the restore. It opens the same alert as the button, though the button is
    // disabled now.
    menu->actions()[0]->trigger();
    answer(QStringLiteral("Restore and Restart"));
    settleData();
    EXPECT_EQ(relauncher().count(), 0);
    EXPECT_EQ(data().backups(), before); // no "Before restore" copy was made
    EXPECT_EQ(view.problemRow()->text(), QStringLiteral("Finish or give up the focus session first."));
    EXPECT_TRUE(view.problemRow()->isVisibleTo(&view));

    session().giveUp();
    // The row selected before the session is still selected, so the button comes back without
    // another click in the list.
    EXPECT_TRUE(view.restoreButton()->isEnabled());
    EXPECT_FALSE(view.sessionNote()->isVisibleTo(&view));
}

TEST_F(DataSettingsTest, RestoreFromFolderConfirmsOnlyBackups)
{
    DataSettings& view = make();
    // The fake chooser gives this answer without opening a dialog, so it must be set before the
    // click.
    chooser().setAnswer(makeFolder(QStringLiteral("Just a folder")));
    view.restoreFromFolderButton()->click();
    // A folder that is no backup is turned down before the question: no alert opens, and the
    // reason goes to the problem row.
    EXPECT_EQ(view.confirmation(), nullptr);
    EXPECT_EQ(view.problemRow()->text(), QStringLiteral("That isn't a Wrenfold backup, or it is damaged."));

    view.backUpButton()->click();
    settleData();
    const BackupEntry backup = data().backups().first();
    chooser().setAnswer(backup.path);
    view.restoreFromFolderButton()->click();
    ASSERT_NE(view.confirmation(), nullptr);
    EXPECT_EQ(view.confirming(), backup);
    // Once the alert is open, the view holds the request in confirming() and the model has none
    // pending.
    EXPECT_EQ(data().pendingRestore(), std::nullopt);
    EXPECT_EQ(view.confirmation()->text(), QStringLiteral("Restore this backup?"));
    EXPECT_EQ(view.confirmation()->informativeText(),
              QStringLiteral("Everything in Wrenfold will be replaced with the backup from 12 March 2025 at 11:00. "
                             "Your current data is backed up first, so you can go back. Wrenfold then restarts."));
    // Return never restores: Cancel is the default.
    EXPECT_EQ(view.confirmation()->defaultButton()->text(), QStringLiteral("Cancel"));

    answer(QStringLiteral("Cancel"));
    // Cancelling forgets the request, so the restore below starts from the beginning, this time
    // from the list and not the chooser.
    EXPECT_EQ(view.confirming(), std::nullopt);
    EXPECT_EQ(relauncher().count(), 0);

    view.list()->topLevelItem(0)->setSelected(true);
    view.restoreButton()->click();
    ASSERT_NE(view.confirmation(), nullptr);
    answer(QStringLiteral("Restore and Restart"));
    settleData();
    EXPECT_EQ(relauncher().count(), 1);
}

TEST_F(DataSettingsTest, PendingRestoreFromBeforeTheTabShowedIsLeftAlone)
{
    // Not done with make(), because the request has to be pending before the view exists.
    m_model = makeModel();
    data().backUpNow();
    settleData();
    data().setPendingRestore(data().backups().first());
    m_view = std::make_unique<DataSettings>(data(), session(), revealer(), m_services.environment);
    m_view->show();
    // The tab asks about requests that arrive while it is there. This one is older, so no alert
    // opens and the request stays with the model.
    EXPECT_EQ(m_view->confirmation(), nullptr);
    EXPECT_NE(data().pendingRestore(), std::nullopt);
}

TEST_F(DataSettingsTest, ExtraFolderRowFollowsTheSetting)
{
    DataSettings& view = make();
    ExtraFolderRow& row = *view.extraFolderRow();
    EXPECT_EQ(row.pathLabel()->text(), QStringLiteral("None (this computer only)"));
    EXPECT_FALSE(row.removeButton()->isVisibleTo(&view));

    const QString folder = makeFolder(QStringLiteral("USB stick/Wrenfold copies"));
    chooser().setAnswer(folder);
    row.chooseButton()->click();
    EXPECT_EQ(row.pathLabel()->text(), QDir::toNativeSeparators(folder));
    EXPECT_TRUE(row.removeButton()->isVisibleTo(&view));

    row.removeButton()->click();
    EXPECT_EQ(row.pathLabel()->text(), QStringLiteral("None (this computer only)"));
    EXPECT_FALSE(row.removeButton()->isVisibleTo(&view));
    // Removing clears the setting; the folder and what is in it stay on the disk.
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

// After a live switch from dark to light the kinds stayed white on white and the folder pale grey on grey; from
// light to dark the folder dark grey on dark. Both greys follow each new palette.
TEST_F(DataSettingsTest, TheGreyTextsFollowALiveLightAndDarkSwitch)
{
    DataSettings& view = make();
    advance(3600);
    view.backUpButton()->click();
    settleData();
    ASSERT_EQ(view.list()->topLevelItemCount(), 1);
    // The checks run for each palette the helper sets, against the grey worked out from that same
    // palette. A list item keeps the colour it was given, so the view has to set it again when the
    // palette changes.
    test::switchToDarkAndBack(view, [&](const QPalette& palette) {
        const QColor grey = UiColor::secondary(palette);
        EXPECT_EQ(view.list()->topLevelItem(0)->foreground(1).color(), grey);
        EXPECT_EQ(view.extraFolderRow()->pathLabel()->palette().color(QPalette::WindowText), grey);
    });
}

TEST_F(DataSettingsTest, LongExtraFolderLosesItsMiddle)
{
    DataSettings& view = make();
    const QString folder = QStringLiteral("/media/student/BACKUP DRIVE/") + QString(30, QLatin1Char('x')) +
                           QStringLiteral("/Wrenfold & <Co> copies");
    // Set straight on the model with no such folder on the disk: the row shows the path all the
    // same.
    data().setExtraFolder(folder);
    ElidedLabel& label = *view.extraFolderRow()->pathLabel();
    // The text is far too long for 200 pixels, so the label has to shorten it. Start and end must
    // survive, as they tell the drive and the folder.
    label.resize(200, label.height());
    const QString shown = label.shownText();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("/media"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("copies"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("…")));
}

TEST_F(DataSettingsTest, RevealsOnePathAtATime)
{
    DataSettings& view = make();
    // Works before the first backup too, and reveals the folder itself.
    view.showBackupsButton()->click();
    view.backUpButton()->click();
    settleData();
    std::unique_ptr<QMenu> menu(view.list()->makeRowMenu(data().backups().first(), nullptr));
    menu->actions()[1]->trigger();
    // In the order of the clicks: the folder from the button, then the single backup from its row
    // menu.
    EXPECT_EQ(revealer().revealed(), (QStringList{backupsFolder(), data().backups().first().path}));
}

TEST_F(DataSettingsTest, AFileManagerThatDoesNotAnswerIsSaidUnderTheButtons)
{
    DataSettings& view = make();
    EXPECT_TRUE(view.revealProblem()->isHidden());
    // The fake goes on failing until it is told otherwise.
    revealer().setFailure(QStringLiteral("No file manager answered."));
    view.showBackupsButton()->click();
    EXPECT_TRUE(view.revealProblem()->isVisible());
    EXPECT_EQ(view.revealProblem()->text(), QStringLiteral("No file manager answered."));
    // The message comes from outside the tab, so any tags in it must appear as characters and not
    // as formatting.
    EXPECT_EQ(view.revealProblem()->textFormat(), Qt::PlainText);
    revealer().setFailure(std::nullopt);
    // A later success takes the old message away.
    view.showBackupsButton()->click();
    EXPECT_TRUE(view.revealProblem()->isHidden());
}

} // namespace
} // namespace wren
