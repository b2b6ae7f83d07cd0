/*
 * Sends key and input-method events to a shown text field and checks what reaches its callbacks,
 * its text and its caret. The fixture wires the three callbacks to two counters and a string, so a
 * test places text and selection, presses keys and reads the outcome back. Each test gets a new
 * field and zeroed counters, because googletest builds the fixture anew each time.
 */
#include "support/WrenTest.h"

#include "Features/Capture/SubmitTextView.h"

#include <QAccessible>
#include <QInputMethodEvent>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>

using namespace wren;

namespace {

/// A field in a shown window, recording what its actions were called with.
class SubmitTextViewTest : public ::testing::Test
{
protected:
    SubmitTextViewTest()
    {
        m_field.onSubmit = [this] { ++m_submits; };
        m_field.onCancel = [this] { ++m_cancels; };
        m_field.onTypeKey = [this](QChar letter) { m_typeKeys += letter; };
        m_field.resize(400, 64);
        m_field.show();
        m_field.activateWindow();
        // Focus and shortcuts depend on an active window, so activation is awaited before the
        // field takes the focus. EXPECT records a failed wait but does not stop the test.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&m_field));
        m_field.setFocus();
    }

    // Replaces the text and selects from `anchor` to `position`. The first setPosition moves both
    // ends and KeepAnchor then moves only the caret, so equal values give a bare caret.
    void setText(const QString& text, int anchor, int position)
    {
        m_field.setPlainText(text);
        QTextCursor cursor = m_field.textCursor();
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        m_field.setTextCursor(cursor);
    }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(&m_field, key, modifiers);
    }

    SubmitTextView m_field;
    int m_submits = 0;
    int m_cancels = 0;
    // The letters in order of arrival, so one comparison checks their number, order and case.
    QString m_typeKeys;
};

TEST_F(SubmitTextViewTest, ReturnAndKeypadEnterSubmitWithoutALineBreakEvenWhenEmpty)
{
    // The field is still empty here, so one of the two submits counted below comes without any
    // text.
    key(Qt::Key_Return);
    setText(QStringLiteral("essay"), 5, 5);
    key(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(m_submits, 2);
    EXPECT_EQ(m_field.toPlainText(), QStringLiteral("essay"));
}

TEST_F(SubmitTextViewTest, ReturnDuringACompositionOnlyCommitsIt)
{
    // Preedit text is not in the document yet. Return belongs to the input method at this stage,
    // and submitting would send a text that lacks what is being composed.
    QInputMethodEvent composing(QStringLiteral("ni"), {});
    QCoreApplication::sendEvent(&m_field, &composing);
    ASSERT_TRUE(m_field.isComposing());
    EXPECT_TRUE(m_field.placeholderText().isEmpty());
    key(Qt::Key_Return);
    EXPECT_EQ(m_submits, 0);

    // An event with a commit string and no preedit text ends the composition, so the next Return
    // submits.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("你"));
    QCoreApplication::sendEvent(&m_field, &commit);
    EXPECT_FALSE(m_field.isComposing());
    key(Qt::Key_Return);
    EXPECT_EQ(m_submits, 1);
}

TEST_F(SubmitTextViewTest, ShiftOrAltReturnReplacesTheSelectionWithALineFeed)
{
    for (const Qt::KeyboardModifier modifier : {Qt::ShiftModifier, Qt::AltModifier}) {
        SCOPED_TRACE(int(modifier));
        // The selection from 3 to 4 is the space in "one two". The line feed takes its place, and
        // the caret ends just after it, at 4.
        setText(QStringLiteral("one two"), 3, 4);
        key(Qt::Key_Return, modifier);
        EXPECT_EQ(m_field.toPlainText(), QStringLiteral("one\ntwo"));
        EXPECT_EQ(m_field.textCursor().position(), 4);
    }
    EXPECT_EQ(m_submits, 0);
}

TEST_F(SubmitTextViewTest, ShiftCtrlTAEPickTheKindAndBeatApplicationShortcuts)
{
    // An application shortcut on the same chord must not take it.
    QShortcut shortcut(QKeySequence(Qt::ShiftModifier | Qt::ControlModifier | Qt::Key_A), &m_field);
    // Counts how often the shortcut fires. It must stay at 0 although Shift+Ctrl+A is pressed
    // while the shortcut is enabled.
    QSignalSpy activated(&shortcut, &QShortcut::activated);
    key(Qt::Key_T, Qt::ShiftModifier | Qt::ControlModifier);
    key(Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier);
    // The extra keypad flag must not keep the chord from matching. The letters arrive in lower
    // case although Shift is held.
    key(Qt::Key_E, Qt::ShiftModifier | Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(m_typeKeys, QStringLiteral("tae"));
    EXPECT_EQ(activated.count(), 0);
    EXPECT_TRUE(m_field.toPlainText().isEmpty());
}

TEST_F(SubmitTextViewTest, ShiftCtrlAltAGoesToTheStandardHandling)
{
    // With Alt added the chord is no longer the field's own, so the shortcut fires once and no
    // kind is picked.
    QShortcut shortcut(QKeySequence(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::Key_A), &m_field);
    QSignalSpy activated(&shortcut, &QShortcut::activated);
    key(Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(m_typeKeys.isEmpty());
    EXPECT_EQ(activated.count(), 1);
}

TEST_F(SubmitTextViewTest, CtrlUTogglesTheLeadingSignAndMovesTheCaret)
{
    struct Case
    {
        const char* text;
        int caret;
        const char* expected;
        int expectedCaret;
    };
    // A sign at index 0 is removed, otherwise one is inserted there, and the caret moves with the
    // text: 2 becomes 3 on insertion and 3 becomes 2 on removal.
    const Case cases[] = {
        {"essay", 2, "!essay", 3},
        {"!essay", 3, "essay", 2},
        {"!essay", 0, "essay", 0},   // floor at 0
        {" !x", 1, "! !x", 2},       // only index 0 counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        setText(QString::fromUtf8(c.text), c.caret, c.caret);
        key(Qt::Key_U, Qt::ControlModifier);
        EXPECT_EQ(m_field.toPlainText(), QString::fromUtf8(c.expected));
        EXPECT_EQ(m_field.textCursor().position(), c.expectedCaret);
        EXPECT_FALSE(m_field.textCursor().hasSelection());
    }
}

TEST_F(SubmitTextViewTest, CtrlUIsOneUndoStep)
{
    // setPlainText resets the undo history, so the single undo below can only take back the
    // toggle, and it must do so completely.
    setText(QStringLiteral("essay"), 5, 5);
    key(Qt::Key_U, Qt::ControlModifier);
    m_field.undo();
    EXPECT_EQ(m_field.toPlainText(), QStringLiteral("essay"));
}

TEST_F(SubmitTextViewTest, CtrlUKeepsAWholeSelectionInsideTheText)
{
    // Dropping the sign shortens the text from two characters to one, so the selection 0 to 2 has
    // to become 0 to 1. A caret left at 2 would lie past the end.
    setText(QStringLiteral("!x"), 0, 2);
    key(Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(m_field.toPlainText(), QStringLiteral("x"));
    EXPECT_EQ(m_field.textCursor().anchor(), 0);
    EXPECT_EQ(m_field.textCursor().position(), 1);
}

TEST_F(SubmitTextViewTest, CtrlUOnAReadOnlyFieldChangesNothing)
{
    setText(QStringLiteral("essay"), 2, 2);
    m_field.setReadOnly(true);
    key(Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(m_field.toPlainText(), QStringLiteral("essay"));
    EXPECT_EQ(m_field.textCursor().position(), 2);
}

TEST_F(SubmitTextViewTest, EscCancelsAndKeepsTheText)
{
    setText(QStringLiteral("essay"), 5, 5);
    key(Qt::Key_Escape);
    EXPECT_EQ(m_cancels, 1);
    EXPECT_EQ(m_field.toPlainText(), QStringLiteral("essay"));
}

} // namespace

namespace {

// The placeholder stayed the description for good: "essay draft by friday." "Capture something… (try: essay draft
// by friday)", as if a second value. It describes the field only while it is drawn.
TEST_F(SubmitTextViewTest, ThePlaceholderDescribesTheFieldOnlyWhileEmpty)
{
    const QString placeholder = QStringLiteral("Capture something\u2026  (try: essay draft by friday)");
    m_field.setPlaceholder(placeholder);
    // Asks the accessible interface again on each call, so each check sees the description as it
    // is at that moment.
    const auto described = [&] {
        return QAccessible::queryAccessibleInterface(&m_field)->text(QAccessible::Description);
    };
    EXPECT_EQ(described(), placeholder);
    QTest::keyClicks(&m_field, QStringLiteral("essay"));
    EXPECT_EQ(described(), QString());
    m_field.selectAll();
    key(Qt::Key_Backspace);
    EXPECT_EQ(described(), placeholder);

    // During a composition the document is still empty, so testing the text alone would keep the
    // description. The preedit has to count as well.
    QInputMethodEvent composing(QStringLiteral("\u304b"), {});
    QCoreApplication::sendEvent(&m_field, &composing);
    EXPECT_EQ(described(), QString()) << "a composition hides the placeholder";
    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("\u304b"));
    QCoreApplication::sendEvent(&m_field, &committed);
    EXPECT_EQ(described(), QString());
}

} // namespace
