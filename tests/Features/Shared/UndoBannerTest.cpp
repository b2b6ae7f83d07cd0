/*
 * Drives a real library and a banner widget through the offer to undo a deletion: deleting an item
 * makes the library hold an offer, connectUndoBanner links it to the banner, and the button or
 * Ctrl+Z ends it. Time comes from a fake clock and scheduler, so expiry needs no real waiting. The
 * tests look at both ends, the library's offer and the banner's visibility, text and shortcut
 * state.
 */
#include "support/WrenTest.h"

#include "Features/Shared/UndoBanner.h"
#include "Features/Shell/ConnectUndoBanner.h"
#include "Models/AppEnvironment.h"
#include "Models/LibraryModel.h"
#include "WrenCore/UserDefaults.h"
#include "WrenStore/AppDatabase.h"
#include "support/ShownNotifications.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QParallelAnimationGroup>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace wren;

namespace {

/// A window whose detail column carries the banner of a library over a temporary database.
class UndoBannerTest : public ::testing::Test
{
protected:
    UndoBannerTest()
        : m_database(AppDatabase::open(m_dir.filePath(QStringLiteral("Wrenfold.sqlite")),
                                       m_dir.filePath(QStringLiteral("Backups")), m_clock.now(), test::berlin())),
          m_environment(m_clock, m_scheduler, m_defaults), m_library(m_database, m_environment),
          m_field(new QLineEdit(&m_column)), m_banner(new UndoBanner(&m_column))
    {
        connectUndoBanner(*m_banner, m_library);
        m_column.resize(900, 320);
        m_column.show();
        // Shortcuts and keyboard focus depend on the active window, which showing the column alone
        // need not make it.
        QApplication::setActiveWindow(&m_column);
    }

    Item addItem(const QString& title)
    {
        ItemDraft draft;
        draft.title = title;
        return m_database.addItem(draft, std::nullopt, m_clock.now());
    }

    // Found by object name, so the banner's children must keep the names undoMessage and
    // undoButton; a miss gives null.
    QLabel* message() const { return m_banner->findChild<QLabel*>(QStringLiteral("undoMessage")); }
    QPushButton* button() const { return m_banner->findChild<QPushButton*>(QStringLiteral("undoButton")); }
    void pressUndoKey() { QTest::keyClick(&m_column, Qt::Key_Z, Qt::ControlModifier); }

    // Declaration order matters: the database opens its files in m_dir, and the library is built
    // on the database and the environment. Destruction runs backwards, so the column and its
    // banner go before the library they are connected to.
    QTemporaryDir m_dir;
    test::FakeClock m_clock;
    test::FakeScheduler m_scheduler;
    UserDefaults m_defaults;
    AppDatabase m_database;
    AppEnvironment m_environment;
    LibraryModel m_library;
    QWidget m_column;
    QLineEdit* m_field;
    UndoBanner* m_banner;
};

TEST_F(UndoBannerTest, HiddenWithoutAnOfferAndCtrlZIsInert)
{
    EXPECT_TRUE(m_banner->isHidden());
    EXPECT_FALSE(m_banner->shortcutEnabled());
    pressUndoKey();
    EXPECT_EQ(m_library.errorMessage(), std::nullopt);
}

TEST_F(UndoBannerTest, ShowsTheMessageLiterallyWithAnUndoButton)
{
    // Taken for rich text, this title would show in bold with an image in place of its tags.
    const Item item = addItem(QStringLiteral("<img src=x><b>Essay</b>"));
    m_library.deleteItem(item);

    EXPECT_TRUE(m_banner->isVisible());
    EXPECT_TRUE(m_banner->shortcutEnabled());
    EXPECT_EQ(message()->textFormat(), Qt::PlainText);
    EXPECT_EQ(message()->text(), QStringLiteral("Moved \u201C<img src=x><b>Essay</b>\u201D to Recently Deleted"));
    EXPECT_EQ(button()->text(), QStringLiteral("Undo"));
    // A reader announces it as a notification with the whole message, its Undo button inside.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(m_banner);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Notification);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Moved \u201C<img src=x><b>Essay</b>\u201D to Recently Deleted"));
    EXPECT_GE(face->indexOfChild(QAccessible::queryAccessibleInterface(button())), 0);
    // Once slid in: centred over the column, the capsule 16 px above its bottom (the shadow's room below).
    auto* slide = m_banner->findChild<QParallelAnimationGroup*>();
    ASSERT_NE(slide, nullptr);
    // Jumps to the end of the slide, so the geometry is the resting one without waiting.
    slide->setCurrentTime(slide->duration());
    const QRect rest = m_banner->geometry();
    EXPECT_NEAR(rest.center().x(), m_column.width() / 2, 1);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. In the 320 px column a
    // gap of 16 px puts the capsule's lower edge at 304.
    EXPECT_EQ(rest.bottom() + 1 - (UndoBanner::shadowRadius + UndoBanner::shadowOffset),
              m_column.height() - UndoBanner::bottomGap);
}

// Each offer is announced, also one that replaces another on the shown banner.
TEST_F(UndoBannerTest, EveryOfferIsAnnouncedAsItComes)
{
    const Item first = addItem(QStringLiteral("Essay"));
    const Item second = addItem(QStringLiteral("Slides"));
    test::ShownNotifications told;
    m_library.deleteItem(first);
    m_library.deleteItem(second);
    EXPECT_EQ(told.names(), (QStringList{QStringLiteral("Moved \u201CEssay\u201D to Recently Deleted"),
                                         QStringLiteral("Moved \u201CSlides\u201D to Recently Deleted")}));
}

TEST_F(UndoBannerTest, ClickClearsTheOfferAtOnce)
{
    m_library.deleteItem(addItem(QStringLiteral("Notes")));
    // No time is advanced and no events are processed between the click and the checks: the offer
    // must be gone when the click returns.
    QTest::mouseClick(button(), Qt::LeftButton);
    EXPECT_FALSE(m_library.undoOffer().has_value());
    EXPECT_TRUE(m_banner->isHidden());
    EXPECT_FALSE(m_banner->shortcutEnabled());
}

TEST_F(UndoBannerTest, CtrlZClearsTheOfferAtOnce)
{
    m_library.deleteItem(addItem(QStringLiteral("Notes")));
    pressUndoKey();
    EXPECT_FALSE(m_library.undoOffer().has_value());
    EXPECT_TRUE(m_banner->isHidden());
}

TEST_F(UndoBannerTest, FocusedTextFieldKeepsItsOwnCtrlZ)
{
    m_library.deleteItem(addItem(QStringLiteral("Notes")));
    m_field->setFocus();
    QTest::keyClicks(m_field, QStringLiteral("abc"));
    QTest::keyClick(m_field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(m_library.undoOffer().has_value());
    // The line edit claims Ctrl+Z for its own undo, so the offer survives. How much of the typing
    // one undo takes back is left open.
    EXPECT_NE(m_field->text(), QStringLiteral("abc"));
}

TEST_F(UndoBannerTest, ReplacingOfferShowsItsText)
{
    m_library.deleteItem(addItem(QStringLiteral("First")));
    const auto firstId = m_banner->offerId();
    m_library.deleteItem(addItem(QStringLiteral("Second")));
    EXPECT_NE(m_banner->offerId(), firstId);
    EXPECT_EQ(message()->text(), QStringLiteral("Moved \u201CSecond\u201D to Recently Deleted"));
    EXPECT_TRUE(m_banner->isVisible());
}

TEST_F(UndoBannerTest, LongMessageIsCutToOneLine)
{
    // Sixteen characters ten times, less the trailing space, make a title of 159 characters.
    const QString title = QString(QStringLiteral("Very long title ")).repeated(10).trimmed();
    m_library.deleteItem(addItem(title));
    const QString shown = message()->text();
    // The title gives way; the verb and where the item went stay.
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Moved \u201CVery long"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("\u2026\u201D to Recently Deleted"))) << shown.toStdString();
    EXPECT_LE(m_banner->width(), m_column.width());
    // Less than two line heights means one line: with lines of 17 px the label may be 33 px tall,
    // but not 34.
    EXPECT_LE(message()->height(), 2 * message()->fontMetrics().height() - 1);
}

TEST_F(UndoBannerTest, ExpiryHidesTheBanner)
{
    m_library.deleteItem(addItem(QStringLiteral("Notes")));
    // Advances by exactly the undo window, so the offer must expire at its limit and not a moment
    // later.
    m_scheduler.advance(LibraryModel::undoWindowMilliseconds);
    EXPECT_TRUE(m_banner->isHidden());
    EXPECT_FALSE(m_banner->shortcutEnabled());
}

} // namespace
