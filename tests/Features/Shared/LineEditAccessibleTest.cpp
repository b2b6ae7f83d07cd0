#include "Features/Shared/LineEditAccessible.h"

#include "Features/Shared/DateEditAccessible.h"
#include "support/AccessibleTree.h"
#include "support/WrenTest.h"

#include <QAccessible>
#include <QDateEdit>
#include <QLineEdit>
#include <QSpinBox>
#include <QWidget>

namespace wren {
namespace {

/// A labelled field with a placeholder, read the way a screen reader reads it.
class LineEditAccessibleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        installLineEditAccessibility();
        m_field = new QLineEdit(&m_window);
        m_field->setAccessibleName(QStringLiteral("Course name"));
        m_field->setPlaceholderText(QStringLiteral("Introduction to Psychology"));
        m_window.show();
    }

    QAccessibleInterface* face() const { return QAccessible::queryAccessibleInterface(m_field); }
    QAccessibleTextInterface* text() const { return face()->textInterface(); }

    QWidget m_window;
    QLineEdit* m_field = nullptr;
};

// The toolkit's own field gave each offset an empty attribute run ("", 13, 13), and the reader, building its runs
// from them, dropped the last letter: "Linear Algebr". One run covers the whole text, wherever it is asked.
TEST_F(LineEditAccessibleTest, TheWholeTextIsOneAttributeRun)
{
    for (const QString& value : {QStringLiteral("Linear Algebra"), QStringLiteral("MATH20"), QString()}) {
        m_field->setText(value);
        const int length = int(value.size());
        ASSERT_NE(text(), nullptr);
        EXPECT_EQ(text()->characterCount(), length);
        EXPECT_EQ(text()->text(0, length), value);
        for (const int offset : {0, length / 2, std::max(0, length - 1), length}) {
            SCOPED_TRACE(value.toStdString() + " at " + std::to_string(offset));
            int start = -1;
            int end = -1;
            text()->attributes(offset, &start, &end);
            EXPECT_EQ(start, 0);
            EXPECT_EQ(end, length);
        }
    }
}

// The placeholder was also the description beside a value, read after it as if a second value.
TEST_F(LineEditAccessibleTest, ThePlaceholderDescribesOnlyAnEmptyField)
{
    EXPECT_EQ(face()->role(), QAccessible::EditableText);
    EXPECT_EQ(face()->text(QAccessible::Name), QStringLiteral("Course name"));
    EXPECT_EQ(face()->text(QAccessible::Description), QStringLiteral("Introduction to Psychology"));
    m_field->setText(QStringLiteral("Ethics"));
    EXPECT_EQ(face()->text(QAccessible::Value), QStringLiteral("Ethics"));
    EXPECT_EQ(face()->text(QAccessible::Description), QString());
    m_field->setAccessibleDescription(QStringLiteral("As on your timetable"));
    EXPECT_EQ(face()->text(QAccessible::Description), QStringLiteral("As on your timetable"));
}

// Still a field a reader can edit, select in and move the caret of; a hidden entry keeps its letters.
TEST_F(LineEditAccessibleTest, TheFieldStaysEditableAndAHiddenEntryStaysHidden)
{
    m_field->setText(QStringLiteral("Ethics"));
    QAccessibleEditableTextInterface* editable = face()->editableTextInterface();
    ASSERT_NE(editable, nullptr);
    editable->insertText(6, QStringLiteral(" II"));
    EXPECT_EQ(m_field->text(), QStringLiteral("Ethics II"));
    editable->replaceText(0, 6, QStringLiteral("Logic"));
    EXPECT_EQ(m_field->text(), QStringLiteral("Logic II"));
    text()->setSelection(0, 0, 5);
    int start = -1;
    int end = -1;
    text()->selection(0, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(0, 5));
    text()->setCursorPosition(2);
    EXPECT_EQ(m_field->cursorPosition(), 2);
    EXPECT_TRUE(face()->state().editable);

    m_field->setEchoMode(QLineEdit::Password);
    EXPECT_TRUE(face()->state().passwordEdit);
    EXPECT_EQ(text()->text(0, -1), QString());
    EXPECT_EQ(face()->text(QAccessible::Value), QStringLiteral("********"));
    m_field->setReadOnly(true);
    editable->insertText(0, QStringLiteral("x"));
    EXPECT_EQ(m_field->text(), QStringLiteral("Logic II"));
}

// The edit inside a spin box or the date field was read as a field of its own: "5" "selected", then "Weekly
// target: 5 days spin button", and Up on the date read the day alone. Each box is one element that tells its value.
TEST_F(LineEditAccessibleTest, SpinBoxesAndDateFieldsTellTheirValueThemselvesOnce)
{
    installDateEditAccessibility();
    auto* target = new QSpinBox(&m_window);
    target->setAccessibleName(QStringLiteral("Weekly target"));
    target->setSuffix(QStringLiteral(" days"));
    target->setValue(5);
    auto* due = new QDateEdit(QDate(2025, 3, 14), &m_window);
    due->setAccessibleName(QStringLiteral("Due"));
    target->show();
    due->show();
    for (QAbstractSpinBox* box : std::initializer_list<QAbstractSpinBox*>{target, due}) {
        SCOPED_TRACE(box->accessibleName().toStdString());
        QAccessibleInterface* inner = QAccessible::queryAccessibleInterface(box->findChild<QLineEdit*>());
        EXPECT_TRUE(inner == nullptr || inner->textInterface() == nullptr) << "the box's own edit reads nothing";
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->role(), QAccessible::SpinBox);
        EXPECT_EQ(face->text(QAccessible::Name), box->accessibleName());
        int told = 0;
        test::AccessibleTree::walk(m_window, [&](QAccessibleInterface& object) {
            const QAccessibleTextInterface* text = object.textInterface();
            told += object.text(QAccessible::Value) == box->text() || (text && text->text(0, -1) == box->text());
        });
        EXPECT_EQ(told, 1);
    }
}

} // namespace
} // namespace wren
