/*
 * Opens the course editor as a sheet over the library and checks what a student sees, what a
 * screen reader is told and what ends up stored. A test opens the sheet for a new or an existing
 * course, types or picks a colour, then confirms or cancels. A refused save leaves the sheet up
 * with its input and a message; an accepted one closes it, and the sheet is then deleted. The
 * library's course list may catch up later, so tests wait for it before comparing.
 */
#include "support/WrenTest.h"

#include "Features/Courses/ColourSwatch.h"
#include "Features/Courses/ColourSwatchGrid.h"
#include "Features/Courses/CourseEditor.h"
#include "Features/Courses/CoursesFixture.h"
#include "Features/Courses/CoursesView.h"

#include "support/AccessibleTree.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QLayout>
#include <QPushButton>
#include <QTest>

namespace wren::test {
namespace {

class CourseEditorTest : public CoursesFixture
{
protected:
    // The member follows the latest sheet only, so finish with one before opening the next, or
    // closed() will no longer speak for it. The returned pointer is good until the sheet is
    // deleted.
    CourseEditor* open(const CourseEditorTarget& target)
    {
        m_editor = new CourseEditor(*m_library, target, &m_window);
        m_editor->open();
        return m_editor;
    }

    /// Types into a field the way the student does, replacing what is there (one key event carries the whole
    /// text, as an input method delivers accented letters).
    static void type(QLineEdit* field, const QString& text)
    {
        // Backspace on the selection empties the field, so an empty `text` clears it and needs no
        // second event.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        if (!text.isEmpty())
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, text, Qt::NoModifier);
    }

    // A closed sheet goes by deferred deletion, so pending deletes are carried out first;
    // otherwise the pointer would still be set. Once this returns true, pointers that open()
    // returned must not be used.
    bool closed()
    {
        flushDeletes();
        return m_editor.isNull();
    }

    /// The checked swatches' slots.
    static QList<qint64> ticked(const CourseEditor& editor)
    {
        // A list and not a single slot, so that no tick at all and two ticks at once can both be
        // told from the expected one.
        QList<qint64> slots;
        for (const ColourSwatch* swatch : editor.swatchGrid()->swatches()) {
            if (swatch->isChecked())
                slots.append(swatch->slot());
        }
        return slots;
    }

    /// A refusal as a reader meets it: the keyboard on `field`, then a notice saying `message`.
    static void expectTold(CourseEditor& editor, const QString& message, QWidget* field)
    {
        QAccessibleInterface* sheet = QAccessible::queryAccessibleInterface(&editor);
        // A failed ASSERT leaves this helper only, and the calling test runs on.
        ASSERT_NE(sheet, nullptr);
        QAccessibleInterface* focused = sheet->focusChild();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->object(), field);
        // The notice is looked up by its exact text. If it is missing, the failure prints the
        // notices that are there.
        QAccessibleInterface* notice = AccessibleTree::find(editor, QAccessible::Notification, message);
        ASSERT_NE(notice, nullptr) << AccessibleTree::names(editor, QAccessible::Notification).join(u'|').toStdString();
        EXPECT_FALSE(notice->state().invisible);
    }

    // Turns null by itself when the sheet is destroyed, which closed() relies on.
    QPointer<CourseEditor> m_editor;
};

// One starting situation: the slots taken by active and by archived courses, then the slot and
// colour name the sheet should propose. A slot listed twice means two courses with that colour.
struct InitialSlotCase
{
    // Becomes part of the googletest name, so it must be unique in its table and hold only letters
    // and digits.
    const char* name;
    QList<qint64> activeSlots;
    QList<qint64> archivedSlots;
    qint64 expected;
    const char* colourName;
};

class CourseEditorInitialSlot : public CourseEditorTest, public ::testing::WithParamInterface<InitialSlotCase>
{
};

TEST_P(CourseEditorInitialSlot, ANewCourseStartsOnTheLeastUsedActiveColour)
{
    const InitialSlotCase& row = GetParam();
    // Runs on through both loops, so no two courses share a name: two active and one archived
    // would be Active 1, Active 2 and Archived 3.
    int made = 0;
    for (const qint64 slot : row.activeSlots)
        addCourse(QStringLiteral("Active %1").arg(++made), {}, slot);
    for (const qint64 slot : row.archivedSlots)
        archiveCourse(addCourse(QStringLiteral("Archived %1").arg(++made), {}, slot));

    CourseEditor* editor = open(CourseEditorTarget::makeNew());
    EXPECT_EQ(editor->draft().colorSlot, row.expected);
    EXPECT_EQ(ticked(*editor), QList<qint64>{row.expected});
    EXPECT_EQ(editor->swatchGrid()->swatch(row.expected)->accessibleName(), QString::fromUtf8(row.colourName));

    // Fixed for the sheet's life: a course added meanwhile changes nothing.
    addCourse(QStringLiteral("Later"), {}, row.expected);
    // The added course uses the proposed slot once more, so choosing again could give another
    // answer: with no course before, slot 0 would now be taken and 1 would win.
    EXPECT_EQ(editor->draft().colorSlot, row.expected);
}

// The lowest slot wins a tie. With 0, 0 and 1 taken, slot 2 is the first unused one; with each
// slot taken once and 0 twice, slot 1 is the first of the least used. An archived course does not
// count, so its slot 0 is still proposed.
INSTANTIATE_TEST_SUITE_P(
    Slots, CourseEditorInitialSlot,
    ::testing::Values(InitialSlotCase{"noCourse", {}, {}, 0, "Blue"},
                      InitialSlotCase{"firstThreeUsed", {0, 1, 2}, {}, 3, "Yellow"},
                      InitialSlotCase{"blueTwiceOrangeOnce", {0, 0, 1}, {}, 2, "Aqua"},
                      InitialSlotCase{"everySlotOnceBlueTwice",
                                      {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, {}, 1, "Orange"},
                      InitialSlotCase{"onlyAnArchivedBlue", {}, {0}, 0, "Blue"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CourseEditorTest, ANewCourseSheetHasItsFieldsAndButtons)
{
    CourseEditor* editor = open(CourseEditorTarget::makeNew());
    EXPECT_EQ(editor->target().identity(), QStringLiteral("new"));
    EXPECT_EQ(editor->width(), CourseEditor::sheetWidth);
    EXPECT_EQ(editor->windowModality(), Qt::WindowModal);
    EXPECT_EQ(editor->nameField()->text(), QString());
    EXPECT_EQ(editor->nameField()->placeholderText(), QStringLiteral("Introduction to Psychology"));
    EXPECT_EQ(editor->codeField()->placeholderText(), QStringLiteral("PSY1001"));
    // The fields keep Qt's default limit. Length is judged on saving, with a message, so a long
    // entry is not cut while it is typed.
    EXPECT_EQ(editor->nameField()->maxLength(), QLineEdit().maxLength());
    EXPECT_EQ(editor->codeField()->maxLength(), QLineEdit().maxLength());
    EXPECT_EQ(editor->confirmButton()->text(), QStringLiteral("Add Course"));
    EXPECT_TRUE(editor->confirmButton()->isDefault());
    EXPECT_EQ(editor->cancelButton()->text(), QStringLiteral("Cancel"));
    EXPECT_FALSE(editor->cancelButton()->autoDefault());
    // Brings the layout up to date, since the next check compares the buttons' positions.
    editor->layout()->activate();
    EXPECT_GE(editor->confirmButton()->x() - editor->cancelButton()->geometry().right(), 6) << "the buttons don't touch";
    EXPECT_FALSE(editor->errorLabel()->isVisibleTo(editor));
    EXPECT_EQ(editor->error(), std::nullopt);
}

TEST_F(CourseEditorTest, AnExistingCourseOpensWithItsNameCodeAndColour)
{
    const ItemGroup coded = addCourse(QStringLiteral("Statistics"), QStringLiteral("STA2001"), 6);
    const ItemGroup plain = addCourse(QStringLiteral("Psychology"), {}, 9);

    CourseEditor* editor = open(CourseEditorTarget::existing(coded));
    // An existing course is identified by its id in upper case without braces, a new one by the
    // word "new".
    EXPECT_EQ(editor->target().identity(), coded.id.toString(QUuid::WithoutBraces).toUpper());
    EXPECT_EQ(editor->nameField()->text(), QStringLiteral("Statistics"));
    EXPECT_EQ(editor->codeField()->text(), QStringLiteral("STA2001"));
    EXPECT_EQ(ticked(*editor), QList<qint64>{6});
    EXPECT_EQ(editor->confirmButton()->text(), QStringLiteral("Save"));
    editor->reject();

    // A course without a code leaves the field empty, so the sample code appears as a placeholder
    // and not as a value.
    editor = open(CourseEditorTarget::existing(plain));
    EXPECT_EQ(editor->codeField()->text(), QString());
    EXPECT_EQ(editor->codeField()->placeholderText(), QStringLiteral("PSY1001"));
    EXPECT_EQ(ticked(*editor), QList<qint64>{9});
}

// One attempt to add a course: what is typed, the exact message expected and, for a refusal, which
// field should get the keyboard.
struct SaveCase
{
    const char* name;
    QString courseName;
    QString code;
    const char* message; // empty: saved and closed
    bool aboutCode = false; // else about the name
};

class CourseEditorSave : public CourseEditorTest, public ::testing::WithParamInterface<SaveCase>
{
};

TEST_P(CourseEditorSave, AddsOrShowsTheMessageKeepingTheInput)
{
    const SaveCase& row = GetParam();
    // One active course to clash with and one archived course whose name is free again. The active
    // list thus starts at 1: an accepted save makes it 2, a refused one leaves it.
    addCourse(QStringLiteral("economie"));
    const ItemGroup old = addCourse(QStringLiteral("Old Course"));
    archiveCourse(old);

    CourseEditor* editor = open(CourseEditorTarget::makeNew());
    type(editor->nameField(), row.courseName);
    type(editor->codeField(), row.code);
    editor->confirmButton()->click();
    const QString message = QString::fromUtf8(row.message);
    if (message.isEmpty()) {
        // The sheet is gone on this path, so the return below keeps the later checks from using a
        // dead pointer.
        EXPECT_TRUE(closed());
        ASSERT_TRUE(waitUntil([&] { return m_library->activeGroups().size() == 2; }));
        EXPECT_EQ(m_library->activeGroups().last().name, row.courseName.trimmed());
        return;
    }
    ASSERT_FALSE(closed());
    EXPECT_EQ(editor->error(), message);
    EXPECT_EQ(editor->errorLabel()->text(), message);
    EXPECT_TRUE(editor->errorLabel()->isVisibleTo(editor));
    EXPECT_EQ(editor->errorLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(editor->nameField()->text(), row.courseName);
    EXPECT_EQ(editor->codeField()->text(), row.code);
    // The draft keeps the name exactly as typed, outer spaces included. Trimming shows only in the
    // stored course.
    EXPECT_EQ(editor->draft().name, row.courseName);
    EXPECT_EQ(m_library->activeGroups().size(), 1);
    // Told, and the keyboard on the field it names: the line under the form said nothing to a reader.
    expectTold(*editor, message, row.aboutCode ? editor->codeField() : editor->nameField());
}

// "é" as "e" and a combining accent: one user-perceived character of two code units.
const QString kCombinedE = QStringLiteral("e\u0301");

// A name may have 60 characters as a reader counts them and a code 20: sixty accented letters pass
// although they take 120 code units, while 61 plain ones fail. When both are too long, the name is
// reported first. "Économie" clashes with "economie", so neither case nor accents make a name
// different.
INSTANTIATE_TEST_SUITE_P(
    Drafts, CourseEditorSave,
    ::testing::Values(
        SaveCase{"blankName", QStringLiteral("   "), QString(), "Give the course a name."},
        SaveCase{"name60", QString(60, u'n'), QString(), ""},
        SaveCase{"name60Graphemes", kCombinedE.repeated(60), QString(), ""},
        SaveCase{"name61", QString(61, u'n'), QString(), "Keep the name under 61 characters."},
        SaveCase{"code20", QStringLiteral("Statistics"), QString(20, u'C'), ""},
        SaveCase{"code21", QStringLiteral("Statistics"), QString(21, u'C'), "Keep the code under 21 characters.", true},
        SaveCase{"nameBeforeCode", QString(61, u'n'), QString(21, u'C'), "Keep the name under 61 characters."},
        SaveCase{"sameNameOtherAccents", QStringLiteral("Économie"), QString(),
                 "You already have a course with that name."},
        SaveCase{"archivedNameIsFree", QStringLiteral("Old Course"), QString(), ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CourseEditorTest, AFailedSaveKeepsTheSheetAndAFixedOneClosesIt)
{
    CourseEditor* editor = open(CourseEditorTarget::makeNew());
    type(editor->nameField(), QStringLiteral("   "));
    // Return in a field confirms the sheet just as the button does.
    QTest::keyClick(editor->nameField(), Qt::Key_Return);
    ASSERT_FALSE(closed());
    EXPECT_EQ(editor->error(), QStringLiteral("Give the course a name."));

    // The message stays while typing; only the next save replaces it.
    type(editor->nameField(), QStringLiteral(" Stats "));
    type(editor->codeField(), QStringLiteral("   "));
    EXPECT_EQ(editor->error(), QStringLiteral("Give the course a name."));
    QTest::keyClick(editor->codeField(), Qt::Key_Return);
    EXPECT_TRUE(closed());
    ASSERT_TRUE(waitUntil([&] { return m_library->activeGroups().size() == 1; }));
    // Blanks are dropped on the way to storage: " Stats " is stored as "Stats", and a code of
    // three spaces becomes no code at all instead of an empty one.
    const ItemGroup stored = m_library->activeGroups().first();
    EXPECT_EQ(stored.name, QStringLiteral("Stats"));
    EXPECT_EQ(stored.code, std::nullopt);
    EXPECT_EQ(stored.colorSlot, 0);
}

TEST_F(CourseEditorTest, RenamingOntoAnotherActiveCourseIsRefusedButTheOwnNameSaves)
{
    addCourse(QStringLiteral("psych"));
    const ItemGroup stats = addCourse(QStringLiteral("Statistics"), QStringLiteral("STA1"), 4);

    CourseEditor* editor = open(CourseEditorTarget::existing(stats));
    type(editor->nameField(), QStringLiteral("PSYCH"));
    // Takes the focus away from the name, so the check below proves that the refusal moves it back
    // there.
    editor->codeField()->setFocus();
    QTest::keyClick(editor->codeField(), Qt::Key_Return);
    ASSERT_FALSE(closed());
    EXPECT_EQ(editor->error(), QStringLiteral("You already have a course with that name."));
    expectTold(*editor, QStringLiteral("You already have a course with that name."), editor->nameField());

    // Saving under its own name must work, so the search for duplicates has to leave out the
    // course being edited. Otherwise a change of colour alone would be refused.
    type(editor->nameField(), QStringLiteral("Statistics"));
    editor->swatchGrid()->swatch(11)->click();
    editor->confirmButton()->click();
    EXPECT_TRUE(closed());
    ASSERT_TRUE(waitUntil([&] { return m_library->activeGroups().last().colorSlot == 11; }));
    EXPECT_EQ(activeNames(), QStringList({"psych", "Statistics"}));
    EXPECT_EQ(m_library->activeGroups().last().code, QStringLiteral("STA1"));
}

TEST_F(CourseEditorTest, ANewCourseIsListedLast)
{
    addCourse(QStringLiteral("Biology"));
    addCourse(QStringLiteral("Algebra"));
    CourseEditor* editor = open(CourseEditorTarget::makeNew());
    // By name this would come between Algebra and Biology, so finding it last shows that the list
    // does not sort by name.
    type(editor->nameField(), QStringLiteral("Anatomy"));
    editor->confirmButton()->click();
    EXPECT_TRUE(closed());
    ASSERT_TRUE(waitUntil([&] { return m_library->activeGroups().size() == 3; }));
    EXPECT_EQ(activeNames(), QStringList({"Biology", "Algebra", "Anatomy"}));
}

TEST_F(CourseEditorTest, CancelAndEscapeStoreNothing)
{
    const ItemGroup stats = addCourse(QStringLiteral("Statistics"), {}, 2);
    // Both ways out use the same stored course, so the second pass also relies on the first having
    // changed nothing.
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        CourseEditor* editor = open(CourseEditorTarget::existing(stats));
        type(editor->nameField(), QStringLiteral("Renamed"));
        editor->swatchGrid()->swatch(7)->click();
        EXPECT_EQ(ticked(*editor), QList<qint64>{7}); // the tick moves at once
        EXPECT_EQ(editor->draft().colorSlot, 7);
        if (escape)
            QTest::keyClick(editor->nameField(), Qt::Key_Escape);
        else
            editor->cancelButton()->click();
        EXPECT_TRUE(closed());
        // Gives a pending update the chance to reach the list, so that a change stored by mistake
        // could show in the comparison.
        QCoreApplication::processEvents();
        EXPECT_EQ(m_library->activeGroups(), QList<ItemGroup>{stats});
    }
}

TEST_F(CourseEditorTest, AStoredSlotOutsideThePaletteTicksNothingAndSavesOnlyOnceOneIsPicked)
{
    const ItemGroup odd = addCourse(QStringLiteral("Imported"));
    // The slot is set with SQL because the editor itself refuses 99 on saving. The id is bound as
    // its 16 raw bytes.
    m_database.writer().write([&](Database& db) {
        db.execute(QStringLiteral("UPDATE itemGroup SET colorSlot = 99 WHERE id = ?"), odd.id.toRfc4122());
    });
    // The library notices the write later. Without the wait, `stored` could still carry the old
    // slot.
    ASSERT_TRUE(waitUntil([&] { return m_library->activeGroups().first().colorSlot == 99; }));
    const ItemGroup stored = m_library->activeGroups().first();

    CourseEditor* editor = open(CourseEditorTarget::existing(stored));
    EXPECT_EQ(editor->draft().colorSlot, 99);
    EXPECT_TRUE(ticked(*editor).isEmpty());
    editor->confirmButton()->click();
    ASSERT_FALSE(closed());
    EXPECT_EQ(editor->error(), QStringLiteral("Pick one of the colours shown."));
    // With nothing ticked there is no chosen swatch to return to, so the keyboard goes to the
    // first one.
    expectTold(*editor, QStringLiteral("Pick one of the colours shown."), editor->swatchGrid()->swatch(0));
    QCoreApplication::processEvents();
    EXPECT_EQ(m_library->activeGroups().first().colorSlot, 99);

    editor->swatchGrid()->swatch(5)->click();
    EXPECT_EQ(ticked(*editor), QList<qint64>{5});
    editor->confirmButton()->click();
    EXPECT_TRUE(closed());
    EXPECT_TRUE(waitUntil([&] { return m_library->activeGroups().first().colorSlot == 5; }));
}

TEST_F(CourseEditorTest, DroppingThePageWithAnOpenEditorLeavesNoSheet)
{
    auto* page = new CoursesView(*m_library, &m_window);
    page->show();
    page->edit(CourseEditorTarget::makeNew());
    // A guarded pointer, since the test has to see the sheet disappear together with the page.
    QPointer<CourseEditor> editor = page->editor();
    ASSERT_FALSE(editor.isNull());
    ASSERT_TRUE(editor->isVisible());

    // As the root view drops a page: hidden, then deleted later.
    page->hide();
    page->deleteLater();
    // deleteLater only queues the deletion; this carries it out, and the sheet has to go in the
    // same run.
    flushDeletes();
    EXPECT_TRUE(editor.isNull());
    // Searches the window too, so a sheet left there as its child would be found.
    EXPECT_TRUE(m_window.findChildren<CourseEditor*>().isEmpty());
    QCoreApplication::processEvents();
}

// A reader names each field by its form label, not by its placeholder.
TEST_F(CourseEditorTest, EveryFieldIsNamedByItsLabel)
{
    CourseEditor* editor = open(CourseEditorTarget::makeNew());
    // The sweep only finds controls with no name at all. A field named by its placeholder would
    // pass it, so the exact names are compared as well.
    EXPECT_EQ(test::AccessibleTree::unnamedControls(*editor), QStringList());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(editor->nameField())->text(QAccessible::Name), QStringLiteral("Name"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(editor->codeField())->text(QAccessible::Name),
              QStringLiteral("Code (optional)"));
}

} // namespace
} // namespace wren::test
