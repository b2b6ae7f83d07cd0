/*
 * Exercises the sheet where calendars are shown, hidden or marked as lectures, over a real test
 * database and a fake service. A change in the service reaches the rows through a reload of the
 * model, while a click on a box travels the other way: it writes a choice to the database, and the
 * box changes once the model delivers the stored value. Tests therefore settle or wait between
 * acting and checking. Focus order, closing and long or marked-up names are covered on the same
 * sheet.
 */
#include "Features/Calendar/CalendarChooser.h"

#include "Features/Calendar/CalendarChoiceRow.h"
#include "Features/Calendar/CalendarScreenFixture.h"
#include "Features/Shared/CapsuleTag.h"
#include "Features/Shared/ElidedLabel.h"
#include "Features/Shared/EmptyStateView.h"
#include "Features/Shared/ModelCheckBox.h"
#include "WrenStore/Database/Database.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace wren;

namespace {

class CalendarChooserTest : public test::CalendarScreenFixture
{
protected:
    void SetUp() override
    {
        // Both calendars share the source "Uni" and start without a stored choice, so tests that
        // need other sources or counts replace the list and reload.
        loadCalendars({calendarInfo(QStringLiteral("lectures"), QStringLiteral("Lectures"), QStringLiteral("Uni")),
                       calendarInfo(QStringLiteral("home"), QStringLiteral("Home"), QStringLiteral("Uni"))});
    }

    // Makes each later write to the choice table fail with a known text. SQLite keeps a TEMP
    // trigger private to the connection that created it, so it has to be created through the
    // writer, the connection that stores choices. INSERT and UPDATE each need their own trigger,
    // as one SQLite trigger handles a single kind of statement.
    void refuseChoiceWrites()
    {
        m_database.writer().write([](Database& database) {
            for (const char* when : {"INSERT", "UPDATE"}) {
                database.execute(QStringLiteral("CREATE TEMP TRIGGER refuseChoice%1 BEFORE %1 ON calendarChoice "
                                                "BEGIN SELECT RAISE(ABORT, 'disk says no'); END")
                                     .arg(QLatin1String(when)));
            }
        });
    }
};

} // namespace

TEST_F(CalendarChooserTest, SourcesAreOrderedByCodePointsWithOtherFirst)
{
    m_service->setCalendars(
        {calendarInfo(QStringLiteral("a"), QStringLiteral("Family"), QStringLiteral("nextcloud")),
         calendarInfo(QStringLiteral("b"), QStringLiteral("Work"), QStringLiteral("Google")),
         calendarInfo(QStringLiteral("c"), QStringLiteral("Home"), QStringLiteral("On My Computer")),
         calendarInfo(QStringLiteral("d"), QStringLiteral("Timetable"), QString())});
    m_calendar->reload();
    settle();
    CalendarChooser chooser(*m_calendar);
    // Upper case sorts before lower case by code point: G is 71, O is 79 and n is 110, so
    // "nextcloud" comes last where a locale order would put it between the others. The calendar
    // without a source is given last but leads under "Other", which is why the first row is "d".
    EXPECT_EQ(chooser.headings(), (QStringList{QStringLiteral("Other"), QStringLiteral("Google"),
                                               QStringLiteral("On My Computer"), QStringLiteral("nextcloud")}));
    ASSERT_EQ(chooser.rows().size(), 4);
    EXPECT_EQ(chooser.rows().first()->calendar().id, QStringLiteral("d"));
    EXPECT_TRUE(chooser.emptyState()->isHidden());
    EXPECT_EQ(chooser.size(), QSize(520, 520));
}

TEST_F(CalendarChooserTest, WithoutCalendarsThePlaceholderLiesOverTheExplanation)
{
    // The model already holds two calendars from SetUp, so this also shows that losing access
    // empties it on reload.
    m_service->setAccess(CalendarAccess::denied);
    m_calendar->reload();
    settle();
    CalendarChooser chooser(*m_calendar);
    EXPECT_TRUE(chooser.headings().isEmpty());
    EXPECT_TRUE(chooser.rows().isEmpty());
    EXPECT_FALSE(chooser.emptyState()->isHidden());
    EXPECT_EQ(chooser.emptyState()->title(), QStringLiteral("No calendars in your calendars folder"));
    EXPECT_EQ(chooser.emptyState()->description(),
              QStringLiteral("Save .ics files or synced calendar folders there, then they appear here."));
    EXPECT_FALSE(chooser.intro()->isHidden());
}

TEST_F(CalendarChooserTest, RowsAreKeptByIdWhenTheCalendarsChange)
{
    CalendarChooser chooser(*m_calendar);
    CalendarChoiceRow* lectures = chooser.row(QStringLiteral("lectures"));
    ASSERT_NE(lectures, nullptr);
    // This row is expected to be deleted, and a QPointer turns null when that happens, where a
    // plain pointer would dangle. The other row must survive, so its plain pointer stays usable.
    const QPointer<CalendarChoiceRow> home = chooser.row(QStringLiteral("home"));
    m_service->setCalendars(
        {calendarInfo(QStringLiteral("lectures"), QStringLiteral("Lectures 2"), QStringLiteral("Uni"))});
    m_calendar->reload();
    settle();
    // Comparing addresses proves that the row was updated in place; a rebuilt row could show the
    // same new title but would lose keyboard focus.
    EXPECT_EQ(chooser.row(QStringLiteral("lectures")), lectures);
    EXPECT_EQ(lectures->titleLabel()->text(), QStringLiteral("Lectures 2"));
    EXPECT_TRUE(home.isNull()) << "a calendar gone from the model loses its row";
}

// A calendar whose slow events were skipped says so in its row, once the service counts them.
TEST_F(CalendarChooserTest, RowSaysHowManyEventsWereSkipped)
{
    CalendarChooser chooser(*m_calendar);
    CalendarChoiceRow* lectures = chooser.row(QStringLiteral("lectures"));
    ASSERT_NE(lectures, nullptr);
    EXPECT_TRUE(lectures->skippedLabel()->isHidden());
    // The two counts cover singular and plural. Both passes use the same chooser, so the second
    // also checks that a row already showing a count takes the new one.
    for (const auto& [count, text] : {std::pair{1, "1 event skipped"}, std::pair{3, "3 events skipped"}}) {
        CalendarInfo counted =
            calendarInfo(QStringLiteral("lectures"), QStringLiteral("Lectures"), QStringLiteral("Uni"));
        counted.skippedEvents = count;
        m_service->setCalendars({counted});
        m_calendar->reload();
        settle();
        EXPECT_EQ(chooser.row(QStringLiteral("lectures")), lectures);
        EXPECT_FALSE(lectures->skippedLabel()->isHidden());
        EXPECT_EQ(lectures->skippedLabel()->text(), QLatin1String(text));
        // The count is also exposed to assistive technology, which would otherwise miss a caption
        // that isn't part of a check box.
        EXPECT_EQ(lectures->accessibleDescription(), QLatin1String(text));
    }
}

TEST_F(CalendarChooserTest, LecturesOnStoresAShownLectureCalendarAndShowsItOnceDelivered)
{
    CalendarChooser chooser(*m_calendar);
    CalendarChoiceRow* row = chooser.row(QStringLiteral("lectures"));
    EXPECT_TRUE(row->showBox()->isChecked());
    EXPECT_FALSE(row->lecturesBox()->isChecked());

    row->lecturesBox()->click();
    // Checked before any event loop runs: the click must not leave the box ahead of the database,
    // or a failed write would show a value that was never stored.
    EXPECT_FALSE(row->lecturesBox()->isChecked()) << "the box waits for the stored value";
    awaitChoice(QStringLiteral("lectures"));
    const CalendarChoice stored = m_calendar->choices().value(QStringLiteral("lectures"));
    // The calendar was shown only by default until now. Marking it as lectures stores the whole
    // choice, so the default has to be written along with it.
    EXPECT_TRUE(stored.isIncluded);
    EXPECT_TRUE(stored.isLectures);
    EXPECT_FALSE(stored.groupID.has_value());
    EXPECT_TRUE(row->lecturesBox()->isChecked());
}

TEST_F(CalendarChooserTest, HidingALectureCalendarDimsLecturesButKeepsItsValue)
{
    CalendarChooser chooser(*m_calendar);
    CalendarChoiceRow* row = chooser.row(QStringLiteral("lectures"));
    row->lecturesBox()->click();
    awaitChoice(QStringLiteral("lectures"));
    row->showBox()->click();
    // awaitChoice would return at once here, because the first click already stored a choice under
    // this id. The wait has to look at the value that changes.
    ASSERT_TRUE(test::waitUntil([&] { return !m_calendar->choices().value(QStringLiteral("lectures")).isIncluded; }));
    settle();
    EXPECT_FALSE(row->showBox()->isChecked());
    EXPECT_TRUE(row->lecturesBox()->isChecked());
    EXPECT_FALSE(row->lecturesBox()->isEnabled());
    // Hiding only disables the lectures box. The stored mark stays, so showing the calendar again
    // below brings it back without another click.
    EXPECT_TRUE(m_calendar->choices().value(QStringLiteral("lectures")).isLectures);

    row->showBox()->click();
    ASSERT_TRUE(test::waitUntil([&] { return m_calendar->choices().value(QStringLiteral("lectures")).isIncluded; }));
    settle();
    EXPECT_TRUE(row->lecturesBox()->isEnabled());
    EXPECT_TRUE(row->lecturesBox()->isChecked());
}

TEST_F(CalendarChooserTest, AFailedWriteKeepsTheStoredValueAndReportsTheError)
{
    refuseChoiceWrites();
    CalendarChooser chooser(*m_calendar);
    CalendarChoiceRow* row = chooser.row(QStringLiteral("home"));
    row->showBox()->click();
    // Nothing is awaited between the click and this line, so the error must be set by the time the
    // click returns.
    ASSERT_TRUE(m_library->errorMessage().has_value());
    EXPECT_TRUE(m_library->errorMessage()->contains(QStringLiteral("disk says no")));
    EXPECT_TRUE(row->showBox()->isChecked());
    // With no choice stored, the checked box above shows the default for a new calendar, not a
    // saved value.
    EXPECT_FALSE(m_calendar->choices().contains(QStringLiteral("home")));
}

TEST_F(CalendarChooserTest, SuggestionTagFollowsTheModelOnly)
{
    CalendarChooser chooser(*m_calendar);
    CalendarChoiceRow* row = chooser.row(QStringLiteral("lectures"));
    // The title "Lectures" alone must not bring up the tag; the row shows it only when the model
    // suggests it. The text is set even while the tag is hidden.
    EXPECT_TRUE(row->suggestionTag()->isHidden());
    EXPECT_EQ(row->suggestionTag()->text(), QStringLiteral("Looks like lectures"));
    EXPECT_EQ(row->sourceLabel(), nullptr);
}

TEST_F(CalendarChooserTest, ReturnAndEscapeCloseTheSheet)
{
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        // The sheet deletes itself on close, so it must live on the heap; on the stack it would be
        // destroyed twice. The QPointer reports the deletion.
        QPointer<CalendarChooser> chooser = new CalendarChooser(*m_calendar);
        chooser->open();
        // Focus sits on a check box so that the key has to pass from there up to the sheet, as it
        // does for someone using the keyboard.
        chooser->row(QStringLiteral("home"))->showBox()->setFocus();
        QTest::keyClick(chooser->focusWidget() ? chooser->focusWidget() : chooser.data(), key);
        ASSERT_TRUE(test::waitUntil([&] { return chooser.isNull(); })) << "deleted on close";
    }
}

// The sheet opened with the keyboard on an unnamed pane, and its check boxes came after "Done". It opens on the
// first calendar's "Show", and Tab walks the boxes in their shown order, then "Done".
TEST_F(CalendarChooserTest, TheSheetOpensOnItsFirstCheckBoxAndTabWalksTheBoxesThenDone)
{
    QWidget parent;
    parent.show();
    auto* chooser = new CalendarChooser(*m_calendar, &parent);
    chooser->open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(chooser));
    ASSERT_EQ(chooser->rows().size(), 2);
    QList<QWidget*> expected;
    // Built from the rows in their shown order. With two calendars whose lectures boxes are
    // enabled, the walk is Show, Lectures, Show, Lectures, Done.
    for (CalendarChoiceRow* row : chooser->rows()) {
        expected << row->showBox();
        if (row->lecturesBox()->isEnabled()) // dimmed while the calendar is hidden
            expected << row->lecturesBox();
    }
    expected << chooser->doneButton();
    EXPECT_EQ(QApplication::focusWidget(), expected.first());
    // Starts at 1 because the first entry must have focus on opening, before Tab is pressed.
    for (qsizetype step = 1; step < expected.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected.at(step)) << step;
    }
}

TEST_F(CalendarChooserTest, OutsideNamesReadLiterally)
{
    // A QLabel left to detect the format itself would render this as rich text, and the image tag
    // would make it look for a resource. Titles and sources come from outside, so the characters
    // must appear as typed.
    const QString markup = QStringLiteral("<b>x</b><img src=x>");
    m_service->setCalendars({calendarInfo(QStringLiteral("m"), markup, markup)});
    m_calendar->reload();
    settle();
    CalendarChooser chooser(*m_calendar);
    EXPECT_EQ(chooser.headings(), QStringList{markup});
    CalendarChoiceRow* row = chooser.row(QStringLiteral("m"));
    EXPECT_EQ(row->titleLabel()->text(), markup);
    // The rows inside the sheet have no source label, as the heading names the source. Passing
    // true builds the variant that carries its own.
    CalendarChoiceRow firstRun(m_calendar->calendars().first(), *m_calendar, true);
    EXPECT_EQ(firstRun.sourceLabel()->text(), markup);
}

TEST_F(CalendarChooserTest, LongNamesShowOnOneElidedLine)
{
    // Line breaks inside the names must turn into single spaces: "Lectures\nand labs x…" becomes
    // "Lectures and labs x…". The 10000 letters then force eliding at whatever width the sheet
    // has.
    const QString title = QStringLiteral("Lectures\nand labs ") + QString(10000, QLatin1Char('x'));
    const QString source = QStringLiteral("Uni\r\nsync ") + QString(10000, QLatin1Char('y'));
    m_service->setCalendars({calendarInfo(QStringLiteral("long"), title, source)});
    m_calendar->reload();
    settle();
    CalendarChooser chooser(*m_calendar);
    chooser.show();
    // Lets the pending layout run, since the elided text and the positions below depend on real
    // widths.
    QCoreApplication::processEvents();
    CalendarChoiceRow* row = chooser.row(QStringLiteral("long"));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->titleLabel()->text().startsWith(QStringLiteral("Lectures and labs x")));
    EXPECT_FALSE(chooser.headings().first().contains(QLatin1Char('\n')));
    EXPECT_TRUE(row->titleLabel()->shownText().endsWith(QChar(0x2026)));
    // Maps the row's right edge into the sheet's coordinates, so a row that pushed past the sheet
    // would be caught even inside a scroll area.
    EXPECT_LE(row->mapTo(&chooser, QPoint(row->width(), 0)).x(), chooser.width()) << "the row fits the sheet";
    EXPECT_TRUE(row->lecturesBox()->isVisible());
    EXPECT_LE(row->lecturesBox()->mapTo(&chooser, QPoint(row->lecturesBox()->width(), 0)).x(), chooser.width());

    CalendarChoiceRow firstRun(m_calendar->calendars().first(), *m_calendar, true);
    firstRun.resize(500, firstRun.sizeHint().height());
    EXPECT_FALSE(firstRun.sourceLabel()->text().contains(QLatin1Char('\n')));
    // The minimum width must not grow with the text, or one long name would force its container
    // wider than 500.
    EXPECT_LE(firstRun.minimumSizeHint().width(), 500);
}
