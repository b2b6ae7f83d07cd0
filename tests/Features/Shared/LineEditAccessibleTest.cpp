#include "Features/Shared/LineEditAccessible.h"

#include "Features/Capture/SubmitTextView.h"
#include "Features/Shared/SpinBoxAccessible.h"
#include "support/AccessibleTree.h"
#include "support/ReaderListening.h"
#include "support/WrenTest.h"

#include <QAccessible>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QWidget>

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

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
    installSpinBoxAccessibility();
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

// Up and Down on the date field said nothing: a reader speaks a spin box when its number changes, and the date
// field had no number, so the bridge dropped each change. Its number moves at each step and is told once, and the
// field's text stays what the reader then says.
TEST_F(LineEditAccessibleTest, TheDateFieldTellsEachNewDateOnce)
{
    installSpinBoxAccessibility();
    auto* due = new QDateEdit(QDate(2025, 3, 14), &m_window);
    due->setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    due->setDisplayFormat(QStringLiteral("d MMM yyyy"));
    due->setDateRange(QDate(2025, 1, 1), QDate(2025, 12, 31));
    due->show();
    due->setFocus();
    due->setCurrentSection(QDateTimeEdit::DaySection);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(due);
    ASSERT_NE(face, nullptr);
    QAccessibleValueInterface* value = face->valueInterface();
    ASSERT_NE(value, nullptr);
    const qint64 first = QDate(2025, 3, 14).toJulianDay();
    EXPECT_EQ(value->currentValue().toLongLong(), first);
    EXPECT_EQ(value->minimumValue().toLongLong(), QDate(2025, 1, 1).toJulianDay());
    EXPECT_EQ(value->maximumValue().toLongLong(), QDate(2025, 12, 31).toJulianDay());
    EXPECT_EQ(value->minimumStepSize().toLongLong(), 1);

    const QString valueChanged = QStringLiteral("%1 QDateEdit").arg(int(QAccessible::ValueChanged), 0, 16);
    struct Step
    {
        Qt::Key key;
        qint64 day;
        QString shown;
    };
    for (const Step& step : {Step{Qt::Key_Up, first + 1, QStringLiteral("15 Mar 2025")},
                             Step{Qt::Key_Up, first + 2, QStringLiteral("16 Mar 2025")},
                             Step{Qt::Key_Down, first + 1, QStringLiteral("15 Mar 2025")}}) {
        SCOPED_TRACE(step.shown.toStdString());
        const test::ReaderListening reader;
        QTest::keyClick(due, step.key);
        EXPECT_EQ(reader.heard().count(valueChanged), 1) << reader.tally().toStdString();
        EXPECT_EQ(value->currentValue().toLongLong(), step.day);
        EXPECT_EQ(face->text(QAccessible::Value), step.shown);
        EXPECT_EQ(face->textInterface()->text(0, -1), step.shown);
    }

    // With a time shown, a step of the minute moves the number too, and is told once.
    auto* dueAt = new QDateTimeEdit(QDateTime(QDate(2025, 3, 14), QTime(9, 0), Qt::UTC), &m_window);
    dueAt->setDisplayFormat(QStringLiteral("d MMM yyyy HH:mm"));
    dueAt->show();
    dueAt->setFocus();
    dueAt->setCurrentSection(QDateTimeEdit::MinuteSection);
    QAccessibleValueInterface* valueAt = QAccessible::queryAccessibleInterface(dueAt)->valueInterface();
    ASSERT_NE(valueAt, nullptr);
    const qint64 nine = valueAt->currentValue().toLongLong();
    {
        const test::ReaderListening reader;
        QTest::keyClick(dueAt, Qt::Key_Up);
        EXPECT_EQ(reader.heard().count(QStringLiteral("%1 QDateTimeEdit").arg(int(QAccessible::ValueChanged), 0, 16)),
                  1)
            << reader.tally().toStdString();
    }
    EXPECT_EQ(valueAt->currentValue().toLongLong(), nine + 60);
    valueAt->setCurrentValue(nine + 24 * 60 * 60 + 30 * 60);
    EXPECT_EQ(dueAt->dateTime(), QDateTime(QDate(2025, 3, 15), QTime(9, 30), Qt::UTC));

    // A reader that sets the number moves the date, within the field's range.
    value->setCurrentValue(QDate(2025, 6, 1).toJulianDay());
    EXPECT_EQ(due->date(), QDate(2025, 6, 1));
    value->setCurrentValue(QDate(2026, 6, 1).toJulianDay());
    EXPECT_EQ(due->date(), QDate(2025, 12, 31));
    due->setReadOnly(true);
    value->setCurrentValue(first);
    EXPECT_EQ(due->date(), QDate(2025, 12, 31));
}

/// One reader's question: a piece of `boundary`'s kind at, before or after an offset.
struct PieceAsked
{
    int call = 0; // 0 at, 1 before, 2 after
    QAccessible::TextBoundaryType boundary = QAccessible::CharBoundary;
    int offset = 0;
    QString text;
    int start = 0;
    int end = 0;
};

/// Asks `face` for every kind of piece at, before and after every offset of its text and two past it. The calls
/// run on a worker while this thread waits: one that never returns (the toolkit's word search at the end of a
/// text spun for good) then fails the test instead of stopping the suite. The widgets are left alone meanwhile.
std::optional<std::vector<PieceAsked>> askEveryPiece(QAccessibleTextInterface& face)
{
    auto promise = std::make_shared<std::promise<std::vector<PieceAsked>>>();
    std::future<std::vector<PieceAsked>> answers = promise->get_future();
    std::thread([promise, &face] {
        std::vector<PieceAsked> asked;
        const int length = face.characterCount();
        for (const auto boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
                                    QAccessible::LineBoundary, QAccessible::ParagraphBoundary}) {
            for (int offset = 0; offset <= length + 2; ++offset) {
                for (int call = 0; call < 3; ++call) {
                    PieceAsked piece;
                    piece.call = call;
                    piece.boundary = boundary;
                    piece.offset = offset;
                    piece.text = call == 0   ? face.textAtOffset(offset, boundary, &piece.start, &piece.end)
                                 : call == 1 ? face.textBeforeOffset(offset, boundary, &piece.start, &piece.end)
                                             : face.textAfterOffset(offset, boundary, &piece.start, &piece.end);
                    asked.push_back(piece);
                }
            }
        }
        promise->set_value(std::move(asked));
    }).detach();
    // Not a measure of speed: the whole table takes microseconds, and a call that loops never ends at all.
    if (answers.wait_for(std::chrono::minutes(1)) != std::future_status::ready)
        return std::nullopt;
    return answers.get();
}

// Under a reader, End then Ctrl+Left in a filled field froze the program for good: the reader asked for the word
// at the text's end and the toolkit's search never returned. Every text field answers every piece at once.
TEST_F(LineEditAccessibleTest, EveryTextFieldAnswersEveryPieceAtEveryOffset)
{
    installSpinBoxAccessibility();
    m_field->setText(QStringLiteral("Linear Algebra"));
    auto* target = new QSpinBox(&m_window);
    target->setSuffix(QStringLiteral(" days"));
    target->setValue(5);
    auto* due = new QDateEdit(QDate(2025, 3, 14), &m_window);
    due->setDisplayFormat(QStringLiteral("ddd d MMM yyyy"));
    auto* capture = new SubmitTextView(&m_window);
    capture->setPlainText(QStringLiteral("Essay draft. Due friday!"));
    target->show();
    due->show();
    capture->show();
    for (QWidget* field : std::initializer_list<QWidget*>{m_field, target, due, capture}) {
        SCOPED_TRACE(field->metaObject()->className());
        QAccessibleTextInterface* face = QAccessible::queryAccessibleInterface(field)->textInterface();
        ASSERT_NE(face, nullptr);
        const QString all = face->text(0, face->characterCount());
        ASSERT_FALSE(all.isEmpty());
        const std::optional<std::vector<PieceAsked>> asked = askEveryPiece(*face);
        ASSERT_TRUE(asked.has_value()) << "a call never returned";
        for (const PieceAsked& piece : *asked) {
            SCOPED_TRACE("call " + std::to_string(piece.call) + " boundary " + std::to_string(piece.boundary) +
                         " offset " + std::to_string(piece.offset));
            EXPECT_LE(0, piece.start);
            EXPECT_LE(piece.start, piece.end);
            EXPECT_LE(piece.end, all.size());
            EXPECT_EQ(piece.text, all.mid(piece.start, piece.end - piece.start));
        }
    }

    // What a reader says after End, then after Ctrl+Left: the last word.
    QAccessibleTextInterface* face = text();
    int start = -1;
    int end = -1;
    EXPECT_EQ(face->textAtOffset(14, QAccessible::WordBoundary, &start, &end), QStringLiteral("Algebra"));
    EXPECT_EQ(face->textAtOffset(7, QAccessible::WordBoundary, &start, &end), QStringLiteral("Algebra"));
    EXPECT_EQ(std::pair(start, end), std::pair(7, 14));
    EXPECT_EQ(face->textBeforeOffset(14, QAccessible::CharBoundary, &start, &end), QStringLiteral("a"));
    EXPECT_EQ(face->textAtOffset(14, QAccessible::CharBoundary, &start, &end), QString());
    EXPECT_EQ(face->textAfterOffset(0, QAccessible::WordBoundary, &start, &end), QStringLiteral(" "));
    EXPECT_EQ(face->textAtOffset(3, QAccessible::LineBoundary, &start, &end), QStringLiteral("Linear Algebra"));
    m_field->setCursorPosition(9);
    EXPECT_EQ(face->textAtOffset(-2, QAccessible::WordBoundary, &start, &end), QStringLiteral("Algebra"));
}

} // namespace
} // namespace wren
