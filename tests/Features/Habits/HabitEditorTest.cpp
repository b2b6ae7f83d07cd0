/*
 * Drives a HabitEditor sheet by clicks and keys, then checks its widgets, its draft and the habits
 * the model ends up holding. Each test opens the sheet through the fixture, which parents it to a
 * shown window and keeps a guarded pointer to it. A save is observed in two steps: the sheet's
 * deletion first, then the model's list, which is polled because it may change only after the
 * sheet has gone. Limits and messages run as a table, and one test measures the rows once the
 * layouts have settled.
 */
#include "support/WrenTest.h"

#include "Features/Habits/HabitEditor.h"
#include "Features/Habits/HabitsScreenFixture.h"
#include "Features/Habits/SymbolGrid.h"
#include "Features/Shared/SheetFit.h"
#include "Features/Shared/SpokenNotice.h"
#include "WrenCore/TextRules.h"

#include "support/AccessibleTree.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <functional>
#include <map>

namespace wren {
namespace {

class HabitEditorTest : public test::HabitsScreenFixture
{
protected:
    // The model must exist before open() dereferences it.
    void SetUp() override
    {
        makeModel();
        m_window.resize(600, 500);
        m_window.show();
    }

    // The sheet's own open() returns at once, so the test can go on to drive it. A second call
    // repoints m_editor, so closed() answers for the latest sheet only.
    HabitEditor* open(const HabitEditorTarget& target)
    {
        m_editor = new HabitEditor(*m_model, target, &m_window);
        m_editor->open();
        return m_editor;
    }

    /// Types into a field the way the student does, replacing what is there.
    static void type(QLineEdit* field, const QString& text)
    {
        // keyClicks() with an empty text types nothing, so the Backspace on the selection is what
        // clears the field for an empty value.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }

    // A closing sheet is deleted through a posted event, which is delivered here by hand because
    // no event loop runs between test steps. Once this returns true, the raw pointer that open()
    // returned dangles and must not be used.
    bool closed()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return m_editor.isNull();
    }


    // Parent of the sheets: one still open when a test ends is deleted along with it.
    QWidget m_window;
    // Turns null by itself when the sheet is destroyed, which is what closed() reads.
    QPointer<HabitEditor> m_editor;
};

TEST_F(HabitEditorTest, ANewHabitStartsFromTheDefaults)
{
    HabitEditor* editor = open(HabitEditorTarget::makeNew());
    EXPECT_EQ(editor->target().identity(), QStringLiteral("new"));
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("New Habit"));
    EXPECT_EQ(editor->width(), HabitEditor::sheetWidth);
    EXPECT_EQ(editor->symbolGrid()->symbol(), QStringLiteral("circle"));
    EXPECT_EQ(editor->targetStepper()->text(), QStringLiteral("Weekly target: 5 days"));
    EXPECT_EQ(editor->nameField()->placeholderText(), QStringLiteral("Reading"));
    EXPECT_EQ(editor->minimumField()->placeholderText(), QStringLiteral("5 pages"));
    EXPECT_EQ(editor->keywordField()->placeholderText(), QStringLiteral("gym"));
    EXPECT_FALSE(editor->focusToggle()->isChecked());
    // isVisibleTo(editor) asks whether the widget would show whenever the sheet does, so the
    // answer doesn't depend on the window really being on screen.
    EXPECT_FALSE(editor->focusPicker()->isVisibleTo(editor));
    EXPECT_EQ(editor->archiveButton(), nullptr);
    EXPECT_EQ(editor->confirmButton()->text(), QStringLiteral("Add Habit"));
    EXPECT_TRUE(editor->confirmButton()->isDefault());
    // An autoDefault button takes over Return while it has the focus, which would turn a save into
    // a cancel.
    EXPECT_FALSE(editor->cancelButton()->autoDefault());
    // Button positions mean nothing until the layout has run, so it is forced here before they are
    // measured.
    editor->layout()->activate();
    // QRect::right() is the last pixel inside the button: with Cancel ending at pixel 79, a
    // confirm button at 85 gives the required 6, which is 5 free pixels.
    EXPECT_GE(editor->confirmButton()->x() - editor->cancelButton()->geometry().right(), 6) << "the buttons don't touch";
    EXPECT_FALSE(editor->errorLabel()->isVisibleTo(editor));
    // Each cell is read as a plain name of what it shows; the chosen one is checked.
    QStringList names;
    int checked = 0;
    for (int index = 0; index < SymbolGrid::choices().size(); ++index) {
        names.append(editor->symbolGrid()->cell(index)->accessibleName());
        checked += editor->symbolGrid()->cell(index)->isChecked() ? 1 : 0;
    }
    EXPECT_EQ(names.at(8), QStringLiteral("Fork and knife"));
    EXPECT_EQ(names.at(9), QStringLiteral("Brain"));
    // Stored symbols such as "circle" and "leaf" start in lower case, so a cell that read out its
    // stored symbol would fail here.
    for (const QString& name : std::as_const(names))
        EXPECT_FALSE(name.contains(QLatin1Char('.')) || name.front().isLower()) << name.toStdString();
    EXPECT_EQ(names.size(), 16);
    EXPECT_EQ(checked, 1);
}

struct EditorCase
{
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    QString habitName;
    QString minimum;
    QString keyword;
    const char* message; // empty: the sheet closes
    // Accepted rows can leave it out. A refused row can't, because the lookup by field name throws
    // on an empty key.
    const char* field = ""; // the field a refusal names: "name", "minimum" or "keyword"
};

class HabitEditorTable : public HabitEditorTest, public ::testing::WithParamInterface<EditorCase>
{
};

TEST_P(HabitEditorTable, SavesOrShowsTheMessage)
{
    const EditorCase& row = GetParam();
    // This habit makes the starting count 1, so a save gives 2 and a refusal leaves 1. It is also
    // the name that the "accentsIgnored" row collides with.
    addHabit(QStringLiteral("café"));
    HabitEditor* editor = open(HabitEditorTarget::makeNew());
    type(editor->nameField(), row.habitName);
    type(editor->minimumField(), row.minimum);
    type(editor->keywordField(), row.keyword);
    editor->confirmButton()->click();
    const QString message = QString::fromUtf8(row.message);
    if (message.isEmpty()) {
        EXPECT_TRUE(closed());
        EXPECT_TRUE(test::waitUntil([&] { return m_model->habits().size() == 2; }));
    } else {
        // A fatal check, because the lines below use the sheet and would read freed memory if it
        // had closed.
        ASSERT_FALSE(closed());
        EXPECT_EQ(editor->errorText(), message);
        EXPECT_TRUE(editor->errorLabel()->isVisibleTo(editor));
        // Told, and the keyboard on the field it names: the line under the form said nothing to a reader.
        const std::map<std::string, QWidget*> fields{
            {"name", editor->nameField()}, {"minimum", editor->minimumField()}, {"keyword", editor->keywordField()}};
        EXPECT_EQ(editor->focusWidget(), fields.at(row.field));
        const auto* notice = editor->notice();
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->accessibleName(), message);
        EXPECT_TRUE(notice->isVisibleTo(editor));
        // A refusal leaves the typed text as it was: the "blankName" row must still hold its three
        // spaces, not a trimmed empty name.
        EXPECT_EQ(editor->draft().name, row.habitName);
        EXPECT_EQ(m_model->habits().size(), 1);
    }
}

// Each refused row breaks one rule only, so its message can't come from another check. The limits
// come in pairs around the edge: 40 and 41 for the name, 80 and 81 for the minimum, 30 and 31 for
// the keyword. The padded name is 44 characters as typed but passes, so outer spaces don't count.
// "Cafe" against "café" shows that names are compared without regard to case or accents.
INSTANTIATE_TEST_SUITE_P(
    Drafts, HabitEditorTable,
    ::testing::Values(EditorCase{"blankName", QStringLiteral("   "), QStringLiteral("1 page"), QString(),
                                 "Give the habit a name.", "name"},
                      EditorCase{"blankMinimum", QStringLiteral("Read"), QString(), QString(),
                                 "Describe the minimum version for a bad day.", "minimum"},
                      EditorCase{"name40", QString(40, u'n'), QStringLiteral("1 page"), QString(), ""},
                      EditorCase{"name41", QString(41, u'n'), QStringLiteral("1 page"), QString(),
                                 "Keep the name under 41 characters.", "name"},
                      EditorCase{"paddedName40", QStringLiteral("  ") + QString(40, u'n') + QStringLiteral("  "),
                                 QStringLiteral("1 page"), QString(), ""},
                      EditorCase{"minimum80", QStringLiteral("Read"), QString(80, u'm'), QString(), ""},
                      EditorCase{"minimum81", QStringLiteral("Read"), QString(81, u'm'), QString(),
                                 "Keep the minimum under 81 characters.", "minimum"},
                      EditorCase{"keyword30", QStringLiteral("Read"), QStringLiteral("1 page"), QString(30, u'k'), ""},
                      EditorCase{"keyword31", QStringLiteral("Read"), QStringLiteral("1 page"), QString(31, u'k'),
                                 "Keep the keyword under 31 characters.", "keyword"},
                      EditorCase{"accentsIgnored", QStringLiteral("Cafe"), QStringLiteral("1 page"), QString(),
                                 "You already have a habit with that name.", "name"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HabitEditorTest, AnEleventhHabitIsRefusedAtTheCap)
{
    // The names differ and the new draft is valid in itself, so the full list is the only reason
    // left to refuse it. The expected message spells out 10 and has to agree with HabitDraft::cap.
    for (int index = 0; index < HabitDraft::cap; ++index)
        addHabit(QStringLiteral("Habit %1").arg(index));
    HabitEditor* editor = open(HabitEditorTarget::makeNew());
    type(editor->nameField(), QStringLiteral("One more"));
    type(editor->minimumField(), QStringLiteral("A bit"));
    editor->confirmButton()->click();
    ASSERT_FALSE(closed());
    EXPECT_EQ(editor->errorText(), QStringLiteral("You can have at most 10 habits. Archive one to add another."));
}

// The check for duplicate names must leave out the habit being edited, or "Read" would collide
// with itself and the sheet would stay open.
TEST_F(HabitEditorTest, AnUnchangedOwnNameSavesAndEditsKeepTheRest)
{
    const Habit habit = addHabit(QStringLiteral("Read"));
    HabitEditor* editor = open(HabitEditorTarget::existing(habit));
    EXPECT_EQ(editor->target().identity(), TextRules::uuidText(habit.id));
    EXPECT_EQ(editor->confirmButton()->text(), QStringLiteral("Save"));
    ASSERT_NE(editor->archiveButton(), nullptr);
    // The stored symbol (none given, so "circle") is highlighted; a click on another cell replaces it.
    EXPECT_EQ(editor->symbolGrid()->symbol(), QStringLiteral("circle"));
    // Cell 12 holds "leaf", so this index depends on the order of SymbolGrid::choices().
    editor->symbolGrid()->cell(12)->click();
    editor->confirmButton()->click();
    EXPECT_TRUE(closed());
    EXPECT_TRUE(test::waitUntil([&] { return m_model->habits().first().symbol == QStringLiteral("leaf"); }));
    EXPECT_EQ(m_model->habits().first().name, QStringLiteral("Read"));
}

TEST_F(HabitEditorTest, TheStepperStaysWithinOneAndSevenDays)
{
    HabitEditor* editor = open(HabitEditorTarget::makeNew());
    QSpinBox* stepper = editor->targetStepper();
    // With the inner field read-only, the number can't be typed over, and the text around it stays
    // whole.
    EXPECT_TRUE(stepper->findChild<QLineEdit*>()->isReadOnly());
    stepper->setValue(1);
    EXPECT_EQ(stepper->text(), QStringLiteral("Weekly target: 1 day"));
    // Already at the lowest value: a stepper that wrapped would jump to 7 here, and to 1 on the
    // step up from 7 below.
    stepper->stepDown();
    EXPECT_EQ(editor->draft().weeklyTarget, 1);
    stepper->setValue(7);
    stepper->stepUp();
    EXPECT_EQ(stepper->text(), QStringLiteral("Weekly target: 7 days"));
    EXPECT_EQ(editor->draft().weeklyTarget, 7);
}

TEST_F(HabitEditorTest, TheFocusToggleGivesTwentyFiveAndOffSavesNone)
{
    HabitEditor* editor = open(HabitEditorTarget::makeNew());
    editor->focusToggle()->click();
    EXPECT_EQ(editor->draft().focusMinutes, 25);
    EXPECT_TRUE(editor->focusPicker()->isVisibleTo(editor));
    EXPECT_EQ(editor->focusPicker()->currentText(), QStringLiteral("25 min"));
    QStringList labels;
    for (int index = 0; index < editor->focusPicker()->count(); ++index)
        labels.append(editor->focusPicker()->itemText(index));
    // Whole hours drop the minutes and longer lengths show both parts: 60 minutes reads "1 h" and
    // 90 reads "1 h 30 min".
    EXPECT_EQ(labels, (QStringList{"15 min", "25 min", "30 min", "45 min", "1 h", "1 h 30 min", "2 h"}));

    editor->focusToggle()->click();
    // Off means no value at all, not zero and not the 25 that was picked a moment ago.
    EXPECT_EQ(editor->draft().focusMinutes, std::nullopt);
    EXPECT_FALSE(editor->focusPicker()->isVisibleTo(editor));
    type(editor->nameField(), QStringLiteral("Read"));
    type(editor->minimumField(), QStringLiteral("1 page"));
    editor->confirmButton()->click();
    EXPECT_TRUE(closed());
    // Fatal, because first() on an empty list is invalid.
    ASSERT_TRUE(test::waitUntil([&] { return m_model->habits().size() == 1; }));
    EXPECT_EQ(m_model->habits().first().focusMinutes, std::nullopt);
}

// The picker offers 15, 25, 30, 45, 60, 90 and 120 minutes, so a stored 50 matches no entry.
// Saving another field must not turn the empty selection into no length or into the nearest
// option.
TEST_F(HabitEditorTest, AStoredLengthThatIsNoOptionShowsNoSelectionAndIsKept)
{
    const Habit habit = addHabit(QStringLiteral("Study"), 50);
    HabitEditor* editor = open(HabitEditorTarget::existing(habit));
    EXPECT_TRUE(editor->focusToggle()->isChecked());
    EXPECT_EQ(editor->focusPicker()->currentIndex(), -1);
    type(editor->minimumField(), QStringLiteral("Ten minutes"));
    editor->confirmButton()->click();
    EXPECT_TRUE(closed());
    // Waiting for the new minimum proves that the save has arrived. Without it, the 50 read next
    // could be the value from before the save.
    ASSERT_TRUE(test::waitUntil(
        [&] { return m_model->habits().first().minimumText == QStringLiteral("Ten minutes"); }));
    EXPECT_EQ(m_model->habits().first().focusMinutes, 50);
}

struct SheetCase
{
    const char* name;
    std::function<void(HabitEditor&)> change;
};

TEST_F(HabitEditorTest, TheSheetTakesItsContentsHeightAndNoRowCoversAnother)
{
    const SheetCase cases[] = {
        {"plain", [](HabitEditor&) {}},
        {"ticking from focus", [](HabitEditor& editor) { editor.focusToggle()->click(); }},
        {"with an error",
         [](HabitEditor& editor) {
             // type() is static, so a lambda that captures nothing can call it. The 41 characters
             // are one over the limit, which brings up the error line.
             type(editor.nameField(), QString(41, u'n'));
             editor.confirmButton()->click();
         }},
        {"focus on and off", [](HabitEditor& editor) {
             editor.focusToggle()->click();
             editor.focusToggle()->click();
         }},
    };
    for (const SheetCase& c : cases) {
        SCOPED_TRACE(c.name);
        HabitEditor* editor = open(HabitEditorTarget::makeNew());
        // Lets the sheet finish its first showing, so that the change acts on a sheet already laid
        // out.
        QCoreApplication::processEvents();
        c.change(*editor);
        // The layouts settle through posted requests, one level at a time.
        for (int level = 0; level < 8; ++level)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        EXPECT_EQ(editor->height(), SheetFit::fittingHeight(*editor));
        EXPECT_EQ(editor->width(), HabitEditor::sheetWidth);

        // Top to bottom, each shown row starts below the end of the one before and keeps its own height.
        QList<QWidget*> rows{editor->nameField(), editor->symbolGrid(), editor->targetStepper(),
                             editor->minimumField(), editor->keywordField(), editor->focusToggle(),
                             editor->focusPicker(), editor->errorLabel(), editor->confirmButton()};
        // Carries the end of the last shown row through the loop. The list above must therefore
        // stay in the order the rows have on screen.
        int bottom = 0;
        for (QWidget* row : rows) {
            // A hidden row takes no space and may hold an outdated position, so it neither gets
            // checked nor moves the running bottom.
            if (!row->isVisibleTo(editor))
                continue;
            SCOPED_TRACE(row->objectName().toStdString());
            // Rows may sit in nested containers, so their positions are mapped to the sheet before
            // they are compared.
            const QRect placed(row->mapTo(editor, QPoint(0, 0)), row->size());
            EXPECT_GE(placed.top(), bottom);
            // A row squeezed below its minimum hint would avoid overlap only by cutting off its
            // own content.
            EXPECT_GE(placed.height(), row->minimumSizeHint().height());
            EXPECT_LE(placed.bottom(), editor->height());
            bottom = placed.bottom();
        }
        // No band: below the toggle comes only the box's margin, then the error line.
        QWidget* next = editor->focusPicker()->isVisibleTo(editor) ? nullptr : editor->errorLabel();
        // Of the four cases, only the refused save gets here: it has an error line and no picker
        // between that line and the toggle.
        if (next && next->isVisibleTo(editor)) {
            const int toggleBottom = editor->focusToggle()->mapTo(editor, QPoint(0, editor->focusToggle()->height())).y();
            // The toggle's bottom is the first pixel below it, so a toggle ending at 400 lets the
            // error line start at 413 at the latest.
            EXPECT_LE(next->mapTo(editor, QPoint(0, 0)).y() - toggleBottom, 10 + 3);
        }
        // The sheet has to be gone before the next case opens one, since m_editor follows a single
        // sheet.
        editor->cancelButton()->click();
        ASSERT_TRUE(closed());
    }
}

TEST_F(HabitEditorTest, EachFailedSaveReplacesTheMessage)
{
    HabitEditor* editor = open(HabitEditorTarget::makeNew());
    // Name and minimum are both empty here, yet only the name is reported: the checks stop at the
    // first failure, and the minimum's turn comes once the name is filled in.
    editor->confirmButton()->click();
    EXPECT_EQ(editor->errorText(), QStringLiteral("Give the habit a name."));
    type(editor->nameField(), QStringLiteral("Read"));
    editor->confirmButton()->click();
    EXPECT_EQ(editor->errorText(), QStringLiteral("Describe the minimum version for a bad day."));
    EXPECT_TRUE(editor->confirmButton()->isEnabled());
}

TEST_F(HabitEditorTest, ArchiveDropsUnsavedEditsAndCloses)
{
    const Habit habit = addHabit(QStringLiteral("Read"));
    HabitEditor* editor = open(HabitEditorTarget::existing(habit));
    // This name exists only in the draft. The archived habit must still be called "Read", which
    // shows that archiving doesn't save first.
    type(editor->nameField(), QStringLiteral("Renamed"));
    editor->archiveButton()->click();
    EXPECT_TRUE(closed());
    ASSERT_TRUE(test::waitUntil([&] { return m_model->archived().size() == 1; }));
    EXPECT_EQ(m_model->archived().first().name, QStringLiteral("Read"));
    EXPECT_TRUE(test::waitUntil([&] { return m_model->habits().isEmpty(); }));
}

TEST_F(HabitEditorTest, EscapeDropsTheDraftAndReturnSavesIt)
{
    HabitEditor* editor = open(HabitEditorTarget::makeNew());
    type(editor->nameField(), QStringLiteral("Dropped"));
    QTest::keyClick(editor->nameField(), Qt::Key_Escape);
    EXPECT_TRUE(closed());

    // The old pointer dangles after the first sheet closes, so it is replaced before any further
    // use.
    editor = open(HabitEditorTarget::makeNew());
    type(editor->nameField(), QStringLiteral("Read"));
    type(editor->minimumField(), QStringLiteral("1 page"));
    QTest::keyClick(editor->minimumField(), Qt::Key_Return);
    EXPECT_TRUE(closed());
    // A count of exactly one, with the name "Read", also shows that the draft dropped with Escape
    // was not stored.
    ASSERT_TRUE(test::waitUntil([&] { return m_model->habits().size() == 1; }));
    EXPECT_EQ(m_model->habits().first().name, QStringLiteral("Read"));
}

// A reader names each field by its form label, and the weekly target by its own text.
TEST_F(HabitEditorTest, EveryFieldIsNamedByItsLabel)
{
    HabitEditor* editor = open(HabitEditorTarget::makeNew());
    // Catches any control without a spoken name, including ones that the table below doesn't list.
    EXPECT_EQ(test::AccessibleTree::unnamedControls(*editor), QStringList());
    const struct
    {
        QAccessible::Role role;
        const char* name;
    } rows[] = {{QAccessible::EditableText, "Name"},
                {QAccessible::EditableText, "Minimum on a bad day"},
                {QAccessible::EditableText, "Calendar keyword (optional)"},
                {QAccessible::SpinBox, "Weekly target: 5 days"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // On a failure the output lists the names found for that role, so a changed label is easy
        // to spot.
        EXPECT_NE(test::AccessibleTree::find(*editor, row.role, QString::fromUtf8(row.name)), nullptr)
            << test::AccessibleTree::names(*editor, row.role).join(QStringLiteral(" | ")).toStdString();
    }
    // Cell 0 is the default choice. The check goes through the accessibility interface because a
    // reader gets the state from there, not from isChecked().
    QAccessibleInterface* chosen = QAccessible::queryAccessibleInterface(editor->symbolGrid()->cell(0));
    ASSERT_NE(chosen, nullptr);
    EXPECT_TRUE(chosen->state().checked);
}

} // namespace
} // namespace wren
