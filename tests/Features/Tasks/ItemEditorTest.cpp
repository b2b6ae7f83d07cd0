/*
 * Drives the item sheet with keys, toggles and clicks, and checks both what it shows and what
 * reaches the library. A case opens a sheet over the fixture's window, changes fields, then saves,
 * rejects or deletes. The sheet goes away through a deferred delete and the stored change turns up
 * in the library later, so a case first calls closed() and then waits on the library. Loops that
 * open several sheets end each pass by removing the sheet and whatever it stored, because the next
 * pass uses the same window, clock and often the same title.
 */
#include "Features/Tasks/TasksFixture.h"

#include "Features/Shared/SegmentedControl.h"
#include "Features/Shared/SheetFit.h"
#include "Features/Shared/SpokenNotice.h"
#include "Features/Tasks/ItemEditor.h"
#include "Features/Tasks/WeightField.h"

#include "support/AccessibleTree.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace wren {
namespace {

// Tracks one sheet at a time. Opening another moves m_editor on to it, so closed() and saveNew()
// then speak of the newer sheet.
class ItemEditorTest : public test::TasksFixture
{
protected:
    void SetUp() override
    {
        TasksFixture::SetUp();
        m_window.resize(700, 600);
        m_window.show();
    }

    // Returns while the sheet is still up, as QDialog::open() does not block, so the test can go
    // on to act on it. The returned pointer dangles once closed() has answered true.
    ItemEditor* open(const ItemEditor::Target& target, Item::Kind kind = Item::Kind::task,
                     std::optional<QUuid> course = std::nullopt)
    {
        m_editor = new ItemEditor(*m_library, test::berlin(), m_clock.now(), target, kind, course, &m_window);
        m_editor->open();
        return m_editor;
    }

    // Replaces the text through key events, so the field sees edits by a user, which setText()
    // would not report as textEdited. An empty text types nothing after the Backspace and leaves
    // the field empty.
    static void type(QLineEdit* field, const QString& text)
    {
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }

    bool closed()
    {
        // A plain processEvents() does not deliver deferred deletes, so they are sent by name
        // here. Only then does the QPointer tell a sheet that has gone from one that stays.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return m_editor.isNull();
    }

    /// Saves, waits for the stored item, and answers it.
    Item saveNew()
    {
        // Counted before the save, since the item arrives in the library some time after the sheet
        // has closed.
        const qsizetype before = m_library->openItems().size();
        m_editor->save();
        // The message is evaluated only if the check fails, and then m_editor still points at the
        // sheet whose error it prints.
        EXPECT_TRUE(closed()) << m_editor->errorText().toStdString();
        EXPECT_TRUE(test::waitUntil([&] { return m_library->openItems().size() == before + 1; }));
        for (const Item& item : m_library->openItems()) {
            // The clock's time and the title pick out the new item, so a test must title it
            // "Essay" before calling this.
            if (item.createdAt == m_clock.now() && item.title == QStringLiteral("Essay"))
                return item;
        }
        // ASSERT macros return without a value and cannot be used in a function that returns an
        // Item, hence a recorded failure and an empty item.
        ADD_FAILURE() << "no item saved";
        return {};
    }

    // Parent of the sheets: one that a test leaves open is deleted along with it.
    QWidget m_window;
    // Becomes null by itself when the sheet is deleted, which is what closed() relies on.
    QPointer<ItemEditor> m_editor;
};

TEST_F(ItemEditorTest, ANewItemStartsFromThePagesFilters)
{
    const ItemGroup course = addCourse(QStringLiteral("Statistics"));
    ItemEditor* editor = open(ItemEditor::Target::makeNew(), Item::Kind::exam, course.id);
    EXPECT_EQ(editor->target().id(), QStringLiteral("new"));
    EXPECT_EQ(editor->width(), ItemEditor::sheetWidth);
    // The picker's order is 0 task, 1 assignment, 2 exam; the other tests use these indexes too.
    EXPECT_EQ(editor->kindPicker()->currentIndex(), 2);
    EXPECT_EQ(editor->coursePicker()->currentText(), QStringLiteral("Statistics"));
    EXPECT_EQ(editor->coursePicker()->itemText(0), QStringLiteral("No course"));
    EXPECT_EQ(editor->titleField()->placeholderText(), QStringLiteral("Midterm"));
    EXPECT_EQ(editor->dueToggle()->text(), QStringLiteral("Date"));
    EXPECT_FALSE(editor->dueToggle()->isChecked());
    // The day row stays hidden until the due toggle is on, though dueDate() below already holds
    // today's midnight in Berlin.
    EXPECT_FALSE(editor->rowShows(editor->dayPicker()));
    EXPECT_TRUE(editor->rowShows(editor->weightField()));
    EXPECT_TRUE(editor->rowShows(editor->placeField()));
    EXPECT_EQ(editor->deleteButton(), nullptr);
    EXPECT_EQ(editor->confirmButton()->text(), QStringLiteral("Add"));
    EXPECT_TRUE(editor->confirmButton()->isDefault());
    // In a QDialog an autoDefault button becomes the default while it has focus, so Return on a
    // focused Cancel would otherwise press it.
    EXPECT_FALSE(editor->cancelButton()->autoDefault());
    EXPECT_EQ(editor->dueDate(), berlinTime(QStringLiteral("2025-03-12 00:00")));

    editor->kindPicker()->setCurrentIndex(0);
    EXPECT_EQ(editor->titleField()->placeholderText(), QStringLiteral("Buy printer ink"));
    EXPECT_EQ(editor->dueToggle()->text(), QStringLiteral("Due date"));
    // Weight belongs to assignments and exams, place to exams alone; a task shows neither.
    EXPECT_FALSE(editor->rowShows(editor->weightField()));
    EXPECT_FALSE(editor->rowShows(editor->placeField()));
    editor->kindPicker()->setCurrentIndex(1);
    EXPECT_EQ(editor->titleField()->placeholderText(), QStringLiteral("Research essay"));
    EXPECT_TRUE(editor->rowShows(editor->weightField()));
    EXPECT_FALSE(editor->rowShows(editor->placeField()));
}

TEST_F(ItemEditorTest, OpensCentredOverItsWindow)
{
    m_window.move(150, 40);
    ItemEditor* editor = open(ItemEditor::Target::makeNew(), Item::Kind::exam);
    // Halving odd widths rounds, so the centres may differ by a pixel or two.
    EXPECT_NEAR(editor->geometry().center().x(), m_window.geometry().center().x(), 2);
}

TEST_F(ItemEditorTest, HiddenRowsLeaveNoBand)
{
    ItemEditor* editor = open(ItemEditor::Target::makeNew(), Item::Kind::exam);
    // The layouts settle through posted requests, one level at a time.
    const auto settle = [] {
        for (int level = 0; level < 8; ++level)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    };
    settle();
    EXPECT_EQ(editor->height(), SheetFit::fittingHeight(*editor));
    // Kept to prove that the sheet shrinks when rows go, and does not merely agree with its own
    // fitting height.
    const int examHeight = editor->height();

    editor->kindPicker()->setCurrentIndex(0); // a task: no weight, no place
    settle();
    EXPECT_EQ(editor->height(), SheetFit::fittingHeight(*editor));
    EXPECT_LT(editor->height(), examHeight);
    // The buttons end the sheet: nothing but the margin below them.
    const QRect confirm(editor->confirmButton()->mapTo(editor, QPoint(0, 0)), editor->confirmButton()->size());
    // QRect::bottom() is the last row inside the button, one less than its lower edge. In a sheet
    // 300 high with a margin of 12, the button's edge is at 288 and bottom() is 287, so the
    // difference is 13 against a limit of 14.
    EXPECT_LE(editor->height() - confirm.bottom(), editor->layout()->contentsMargins().bottom() + 2);

    editor->dueToggle()->click(); // the day and time rows come in
    settle();
    EXPECT_EQ(editor->height(), SheetFit::fittingHeight(*editor));
    const QRect timeToggle(editor->timeToggle()->mapTo(editor, QPoint(0, 0)), editor->timeToggle()->size());
    EXPECT_LT(timeToggle.bottom(), editor->height());

    editor->save(); // no title: the error line comes in under the sections, with no band above it
    settle();
    EXPECT_EQ(editor->height(), SheetFit::fittingHeight(*editor));
    const int notesBottom = editor->notesField()->mapTo(editor, QPoint(0, editor->notesField()->height())).y();
    // Measured from the first row below the notes to the top of the error line; a hidden row that
    // kept its height would widen this gap.
    EXPECT_LE(editor->errorLabel()->mapTo(editor, QPoint(0, 0)).y() - notesBottom, 10 + 3);
}

TEST_F(ItemEditorTest, AStoredItemOpensWithItsFields)
{
    ItemDraft made = draft(Item::Kind::assignment, QStringLiteral("Essay"),
                           berlinTime(QStringLiteral("2025-03-20 14:30")), true);
    made.weight = 12.5;
    made.notes = QStringLiteral("two pages");
    const Item item = add(made);
    ItemEditor* editor = open(ItemEditor::Target::existing(item));
    // QUuid prints lower case, while the target's id is upper case and has no braces.
    EXPECT_EQ(editor->target().id(), item.id.toString(QUuid::WithoutBraces).toUpper());
    EXPECT_EQ(editor->titleField()->text(), QStringLiteral("Essay"));
    EXPECT_EQ(editor->weightField()->text(), QStringLiteral("12.5"));
    EXPECT_EQ(editor->notesField()->toPlainText(), QStringLiteral("two pages"));
    EXPECT_TRUE(editor->dueToggle()->isChecked());
    EXPECT_TRUE(editor->timeToggle()->isChecked());
    EXPECT_TRUE(editor->rowShows(editor->dayPicker()));
    // The picker holds Berlin's wall clock, whatever the machine's zone (this harness runs in St John's).
    EXPECT_EQ(editor->dayPicker()->dateTime(), QDateTime(QDate(2025, 3, 20), QTime(14, 30), Qt::UTC));
    // An assertion, because the next check dereferences the button, which is null for a new item.
    ASSERT_NE(editor->deleteButton(), nullptr);
    EXPECT_FALSE(editor->deleteButton()->autoDefault());
    EXPECT_EQ(editor->confirmButton()->text(), QStringLiteral("Save"));
}

TEST_F(ItemEditorTest, DueDatesAreStoredInTheCalendarsZone)
{
    // One way of setting the due controls and what must be stored for it. The act runs after the
    // due toggle has been set to hasDue.
    struct Case
    {
        const char* name;
        bool hasDue;
        std::function<void(ItemEditor&)> act;
        std::optional<Instant> dueAt;
        bool hasTime;
    };
    const auto pick = [](int hour, int minute) {
        // Captured by value, as the returned function runs after pick() and its parameters are
        // gone.
        return [hour, minute](ItemEditor& editor) {
            // UTC here only labels a wall-clock reading; the sheet takes it as Berlin time. Berlin
            // is an hour ahead on 12 March, so 14:30 in the picker is stored as 13:30 UTC.
            editor.dayPicker()->setDateTime(QDateTime(QDate(2025, 3, 12), QTime(hour, minute), Qt::UTC));
        };
    };
    // The first row turns the time on with no due date: neither a date nor a time flag may be
    // stored.
    const std::vector<Case> cases{
        {"due off, time on before", false, [](ItemEditor& e) { e.timeToggle()->setChecked(true); }, std::nullopt,
         false},
        {"a day without a time", true, [](ItemEditor&) {}, berlinTime(QStringLiteral("2025-03-12 00:00")), false},
        {"14:30", true,
         [pick](ItemEditor& e) {
             // Turning the time on changes a midnight to 09:00, so the pick comes after it and
             // replaces that.
             e.timeToggle()->setChecked(true);
             pick(14, 30)(e);
         },
         test::utc(QStringLiteral("2025-03-12 13:30")), true},
        {"midnight, then a time", true, [](ItemEditor& e) { e.timeToggle()->setChecked(true); },
         berlinTime(QStringLiteral("2025-03-12 09:00")), true},
        {"14:30 kept across off and on", true,
         [pick](ItemEditor& e) {
             e.timeToggle()->setChecked(true);
             pick(14, 30)(e);
             // Off and on again must bring back 14:30; a picker reset to midnight in between would
             // come back as 09:00.
             e.timeToggle()->setChecked(false);
             e.timeToggle()->setChecked(true);
         },
         berlinTime(QStringLiteral("2025-03-12 14:30")), true},
        {"a time picked, then switched off", true,
         [pick](ItemEditor& e) {
             e.timeToggle()->setChecked(true);
             pick(14, 30)(e);
             // Without a time the day is stored as its midnight, so the 14:30 picked earlier must
             // not leak into dueAt.
             e.timeToggle()->setChecked(false);
         },
         berlinTime(QStringLiteral("2025-03-12 00:00")), false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        ItemEditor* editor = open(ItemEditor::Target::makeNew());
        type(editor->titleField(), QStringLiteral("Essay"));
        editor->dueToggle()->setChecked(row.hasDue);
        row.act(*editor);
        const Item saved = saveNew();
        EXPECT_EQ(saved.dueAt, row.dueAt);
        EXPECT_EQ(saved.dueHasTime, row.hasTime);
        // The next pass saves another "Essay" at the same clock time, and saveNew() could return
        // this one if it were still in the library.
        m_database.deleteItem(saved.id, m_clock.now());
        ASSERT_TRUE(test::waitUntil([&] { return m_library->openItems().isEmpty(); }));
    }
}

TEST_F(ItemEditorTest, AFailedSaveShowsTheMessageAndKeepsTheSheet)
{
    struct Case
    {
        const char* name;
        QString title;
        QString weight;
        QString message;
        bool aboutWeight = false; // else about the title
    };
    // The long title has 201 characters, one more than the sheet accepts. The weight row has a
    // valid title, so the weight is the only thing left to refuse.
    for (const Case& row : {Case{"spaces", QStringLiteral("   "), QString(), QStringLiteral("Give it a title.")},
                            Case{"too long", QString(201, QLatin1Char('x')), QString(),
                                 QStringLiteral("Keep the title under 201 characters.")},
                            Case{"weight", QStringLiteral("Essay"), QStringLiteral("150"),
                                 QStringLiteral("The weight must be between 0 and 100%."), true}}) {
        SCOPED_TRACE(row.name);
        ItemEditor* editor = open(ItemEditor::Target::makeNew(), Item::Kind::assignment);
        type(editor->titleField(), row.title);
        type(editor->weightField(), row.weight);
        QTest::keyClick(editor->titleField(), Qt::Key_Return); // Return saves
        // closed() also sends any pending delete, so a false answer means the sheet really stays
        // and is not just waiting to go.
        ASSERT_FALSE(closed());
        EXPECT_EQ(editor->errorText(), row.message);
        EXPECT_TRUE(editor->rowShows(editor->errorLabel()));
        // The refused text is left as typed: the 201 characters are not cut, nor the spaces
        // trimmed.
        EXPECT_EQ(editor->titleField()->text(), row.title);
        // Told, and the keyboard on the field it names.
        EXPECT_EQ(editor->focusWidget(),
                  row.aboutWeight ? static_cast<QWidget*>(editor->weightField()) : editor->titleField());
        const auto* notice = editor->notice();
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->accessibleName(), row.message);
        // A refused sheet is still open and has to go before the next row opens its own.
        editor->reject();
        ASSERT_TRUE(closed());
    }
    EXPECT_TRUE(m_library->openItems().isEmpty());

    // A refusal is not final: the same sheet saves once the title is put right.
    ItemEditor* editor = open(ItemEditor::Target::makeNew());
    type(editor->titleField(), QStringLiteral("   "));
    editor->save();
    ASSERT_EQ(editor->errorText(), QStringLiteral("Give it a title."));
    type(editor->titleField(), QStringLiteral("Essay"));
    saveNew();
}

TEST_F(ItemEditorTest, UnreadableWeightsKeepTheLastOne)
{
    // Qt's number parsing accepts "nan" and "inf" as doubles, so a successful parse alone does not
    // make a weight. A NaN also compares false with both ends of a range.
    for (const char* typed : {"nan", "inf", "abc", "-inf"}) {
        SCOPED_TRACE(typed);
        ItemEditor* editor = open(ItemEditor::Target::makeNew(), Item::Kind::assignment);
        type(editor->titleField(), QStringLiteral("Essay"));
        type(editor->weightField(), QStringLiteral("12.5"));
        // Makes 12.5 the weight to fall back on when the text typed next cannot be read.
        editor->weightField()->commit(); // as leaving the field does
        type(editor->weightField(), QString::fromLatin1(typed));
        const Item saved = saveNew();
        EXPECT_EQ(saved.weight, 12.5);
        m_database.deleteItem(saved.id, m_clock.now());
        ASSERT_TRUE(test::waitUntil([&] { return m_library->openItems().isEmpty(); }));
    }
    // The decimal sign follows the locale: the German comma in "12,5" gives 12.5. Spaces around a
    // number are ignored.
    EXPECT_EQ(WeightField::parse(QStringLiteral("12,5"), QLocale(QStringLiteral("de_DE"))), 12.5);
    EXPECT_EQ(WeightField::parse(QStringLiteral(" 40 "), QLocale(QStringLiteral("en_GB"))), 40.0);
}

TEST_F(ItemEditorTest, AnUneditedWeightKeepsItsExactValueAndAnEmptyOneClearsIt)
{
    ItemDraft made = draft(Item::Kind::assignment, QStringLiteral("Essay"));
    made.weight = 33.33333;
    const Item item = add(made);
    ItemEditor* editor = open(ItemEditor::Target::existing(item));
    // The field shows three decimals. Saving what it shows would turn 33.33333 into 33.333, so a
    // weight nobody edited must come from the item instead.
    EXPECT_EQ(editor->weightField()->text(), QStringLiteral("33.333"));
    type(editor->titleField(), QStringLiteral("Essay 2"));
    editor->save();
    ASSERT_TRUE(closed());
    // Waits for the new title, the one field that changed, before comparing the weight; until then
    // the library may still hold the old item.
    ASSERT_TRUE(test::waitUntil([&] { return m_library->openItems().value(0).title == QStringLiteral("Essay 2"); }));
    EXPECT_EQ(m_library->openItems().value(0).weight, 33.33333);

    // Opened on the item as now stored, since the earlier copy still has the old title.
    editor = open(ItemEditor::Target::existing(m_library->openItems().value(0)));
    type(editor->weightField(), QString());
    editor->save();
    ASSERT_TRUE(closed());
    ASSERT_TRUE(test::waitUntil([&] { return !m_library->openItems().value(0).weight.has_value(); }));
}

TEST_F(ItemEditorTest, TheSheetIsTitledAfterWhatItEditsAsTheKindChanges)
{
    ItemEditor* editor = open(ItemEditor::Target::makeNew(), Item::Kind::assignment);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("New Assignment"));
    editor->kindPicker()->setCurrentIndex(2);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("New Exam"));
    // The first sheet must be gone before m_editor moves on to the next.
    editor->reject();
    ASSERT_TRUE(closed());
    editor = open(ItemEditor::Target::existing(add(draft(Item::Kind::task, QStringLiteral("Ink")))));
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Edit Task"));
}

TEST_F(ItemEditorTest, AnExamSavedAsATaskDropsItsPlaceAndWeight)
{
    ItemDraft made = draft(Item::Kind::exam, QStringLiteral("Midterm"));
    made.weight = 40;
    made.location = QStringLiteral("Room 3");
    const Item item = add(made);
    ItemEditor* editor = open(ItemEditor::Target::existing(item));
    // Hides the weight and place rows while the loaded values are still there; the save has to
    // leave them out, or a task would carry fields its sheet cannot show.
    editor->kindPicker()->setCurrentIndex(0);
    editor->save();
    ASSERT_TRUE(closed());
    ASSERT_TRUE(test::waitUntil([&] { return m_library->openItems().value(0).kind == Item::Kind::task; }));
    EXPECT_EQ(m_library->openItems().value(0).weight, std::nullopt);
    EXPECT_EQ(m_library->openItems().value(0).location, std::nullopt);
}

TEST_F(ItemEditorTest, AnArchivedCourseComesLastUntilAnotherIsChosen)
{
    const ItemGroup active = addCourse(QStringLiteral("Algebra"));
    const ItemGroup old = addCourse(QStringLiteral("Latin"));
    // Filed under the course while it is still active; the archiving comes afterwards.
    const Item item = add(draft(Item::Kind::task, QStringLiteral("Read"), std::nullopt, false, old.id));
    m_database.setGroupArchived(old.id, true, m_clock.now());
    // Waits until the library has moved the course from one list to the other, since the sheet
    // builds its choices from the library.
    ASSERT_TRUE(test::waitUntil(
        [&] { return m_library->activeGroups().size() == 1 && m_library->archivedGroups().size() == 1; }));
    ItemEditor* editor = open(ItemEditor::Target::existing(item));
    QStringList names;
    for (int index = 0; index < editor->coursePicker()->count(); ++index)
        names << editor->coursePicker()->itemText(index);
    EXPECT_EQ(names, (QStringList{"No course", "Algebra", "Latin"}));
    EXPECT_EQ(editor->coursePicker()->currentText(), QStringLiteral("Latin"));
    // Emits the signal a user's choice sends; setCurrentIndex() would not send it. Index 1 is
    // Algebra, and once it is chosen Latin is no longer offered, which leaves two entries.
    editor->coursePicker()->activated(1);
    EXPECT_EQ(editor->coursePicker()->count(), 2);
    EXPECT_EQ(editor->draft().groupID, active.id);
}

TEST_F(ItemEditorTest, DeleteDeletesTheItemAsOpened)
{
    const Item item = add(draft(Item::Kind::task, QStringLiteral("Ink")));
    ItemEditor* editor = open(ItemEditor::Target::existing(item));
    type(editor->titleField(), QStringLiteral("Changed but not saved"));
    editor->deleteButton()->click();
    ASSERT_TRUE(closed());
    ASSERT_TRUE(test::waitUntil([&] { return holds(m_library->deletedItems(), item.id); }));
    // The title stored and the one in the undo message are both the old "Ink": deleting does not
    // save the edit on its way out.
    EXPECT_EQ(m_library->deletedItems().value(0).title, QStringLiteral("Ink"));
    ASSERT_TRUE(m_library->undoOffer().has_value());
    EXPECT_EQ(m_library->undoOffer()->message, QStringLiteral("Moved \u201CInk\u201D to Recently Deleted"));
}

TEST_F(ItemEditorTest, EscapeClosesWithoutStoringAndNotesTakeReturn)
{
    ItemEditor* editor = open(ItemEditor::Target::makeNew());
    type(editor->titleField(), QStringLiteral("Essay"));
    QTest::keyClicks(editor->notesField(), QStringLiteral("one"));
    // Return in the notes starts a new line, although in the title field it saves.
    QTest::keyClick(editor->notesField(), Qt::Key_Return);
    QTest::keyClicks(editor->notesField(), QStringLiteral("two"));
    ASSERT_FALSE(closed());
    EXPECT_EQ(editor->draft().notes, QStringLiteral("one\ntwo"));
    const int threeLines = editor->notesField()->height();
    for (int line = 0; line < 12; ++line)
        QTest::keyClick(editor->notesField(), Qt::Key_Return);
    EXPECT_GT(editor->notesField()->height(), threeLines);
    // Fourteen lines by now, so the field has grown, but only up to a limit. From a height of 60
    // it may reach 60 * 8 / 3 + 8 = 168; beyond that the text has to scroll.
    EXPECT_LE(editor->notesField()->height(), threeLines * 8 / 3 + 8);
    QTest::keyClick(editor, Qt::Key_Escape);
    ASSERT_TRUE(closed());
    EXPECT_TRUE(m_library->openItems().isEmpty());
}

// A reader names each field by its form label, not by its placeholder.
TEST_F(ItemEditorTest, EveryFieldIsNamedByItsLabel)
{
    // An exam, because it is the kind that shows both the weight and the place.
    ItemEditor* editor = open(ItemEditor::Target::makeNew(), Item::Kind::exam);
    EXPECT_EQ(test::AccessibleTree::unnamedControls(*editor), QStringList());
    const struct
    {
        QAccessible::Role role;
        const char* name;
    } rows[] = {{QAccessible::EditableText, "Title"},
                {QAccessible::EditableText, "Weight (% of grade)"},
                {QAccessible::EditableText, "Room or place"},
                {QAccessible::EditableText, "Notes"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NE(test::AccessibleTree::find(*editor, row.role, QString::fromUtf8(row.name)), nullptr)
            << test::AccessibleTree::names(*editor, row.role).join(QStringLiteral(" | ")).toStdString();
    }
    // The Day field reads the date it shows, and its number lies in a range, not "0" in a range of 0 to 0.
    QAccessibleInterface* day = QAccessible::queryAccessibleInterface(editor->dayPicker());
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->text(QAccessible::Name), QStringLiteral("Day"));
    QAccessibleValueInterface* number = day->valueInterface();
    ASSERT_NE(number, nullptr);
    EXPECT_LT(number->minimumValue().toLongLong(), number->currentValue().toLongLong());
    EXPECT_LT(number->currentValue().toLongLong(), number->maximumValue().toLongLong());
    // Rules out an empty text, with which the comparisons below could pass on two empty strings.
    EXPECT_FALSE(editor->dayPicker()->text().isEmpty());
    EXPECT_EQ(day->text(QAccessible::Value), editor->dayPicker()->text());
    ASSERT_NE(day->textInterface(), nullptr);
    EXPECT_EQ(day->textInterface()->text(0, -1), editor->dayPicker()->text());
    ASSERT_NE(day->actionInterface(), nullptr);
    const QDate shown = editor->dayPicker()->date();
    day->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    // Which part of the date a step changes is left open; what counts is that the picker moves and
    // the text read out follows it.
    EXPECT_NE(editor->dayPicker()->date(), shown);
    EXPECT_EQ(day->textInterface()->text(0, -1), editor->dayPicker()->text());
    // A combo box is named by the label that is its buddy; its own name is its value.
    EXPECT_EQ(test::AccessibleTree::labelsOf(*editor, QAccessible::ComboBox), QStringList{QStringLiteral("Course")});
}

TEST_F(ItemEditorTest, TheButtonsStandApartAndTheFieldsShareOneColumn)
{
    ItemEditor* editor = open(ItemEditor::Target::makeNew(), Item::Kind::exam);
    // Brings in the day row, as a hidden picker has no laid-out position to compare.
    editor->dueToggle()->click();
    for (int level = 0; level < 8; ++level)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Mapped to the sheet, because x() is relative to each widget's own parent and the fields may
    // have different ones.
    const auto left = [editor](const QWidget* widget) { return widget->mapTo(editor, QPoint(0, 0)).x(); };
    // Cancel's left plus its width is the first column past it, so the difference is the gap
    // itself: with Cancel at 400, 80 wide, and the confirm button at 486, it is 6.
    EXPECT_GE(left(editor->confirmButton()) - (left(editor->cancelButton()) + editor->cancelButton()->width()), 6);
    // One field from each section: title, day, weight.
    EXPECT_EQ(left(editor->titleField()), left(editor->weightField()));
    EXPECT_EQ(left(editor->titleField()), left(editor->dayPicker()));
}

// The sheet starts at Type, its first row, so Tab walks the form in its order: Type, Title, Course.
TEST_F(ItemEditorTest, TabFollowsTheFormFromTypeOn)
{
    QApplication::setActiveWindow(&m_window);
    ItemEditor* editor = open(ItemEditor::Target::makeNew());
    // Activated only once exposed: QApplication::focusWidget() answers for the active window, so
    // the sheet has to be up and active before focus is read.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
    QApplication::setActiveWindow(editor);
    QCoreApplication::processEvents();
    // The first segment holds the focus, not the picker around it, and a single Tab from there
    // leaves the whole control.
    EXPECT_EQ(QApplication::focusWidget(), editor->kindPicker()->button(0));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), editor->titleField());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), editor->coursePicker());
}

} // namespace
} // namespace wren
