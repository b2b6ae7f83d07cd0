#include "Features/Shared/SpinBoxWordMoves.h"

#include "Features/Shared/SpinBoxAccessible.h"
#include "support/WrenTest.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

namespace wren {
namespace {

QLineEdit* lineOf(QSpinBox& box)
{
    return box.findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
}

/// The word a reader asks for at the caret, as it does after a word move.
QString wordAtCaret(QSpinBox& box)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&box);
    QAccessibleTextInterface* text = face != nullptr ? face->textInterface() : nullptr;
    if (text == nullptr)
        return QStringLiteral("<no text interface>");
    int start = 0;
    int end = 0;
    return text->textAtOffset(text->cursorPosition(), QAccessible::WordBoundary, &start, &end);
}

// The habit editor's stepper reads "Weekly target: 3 days". Ctrl+Left from its end stopped between "3" and
// " days", and a reader asked for the word there said a blank; it lands on the number, which the reader says.
TEST(SpinBoxWordMovesTest, CtrlLeftFromTheUnitsSideLandsOnTheNumber)
{
    installSpinBoxAccessibility();
    SpinBoxWordMoves::installForApplication();
    QSpinBox box;
    box.setRange(1, 99);
    box.setPrefix(QStringLiteral("Weekly target: "));
    box.setSuffix(QStringLiteral(" days"));
    for (const int value : {3, 12}) {
        box.setValue(value);
        box.show();
        box.setFocus(Qt::TabFocusReason);
        QLineEdit* line = lineOf(box);
        ASSERT_NE(line, nullptr);
        const int numberStart = int(box.prefix().size());
        const int numberEnd = int(line->text().size() - box.suffix().size());
        for (const int from : {int(line->text().size()), numberEnd}) {
            SCOPED_TRACE(from);
            line->setCursorPosition(from);
            QTest::keyClick(&box, Qt::Key_Left, Qt::ControlModifier);
            EXPECT_EQ(line->cursorPosition(), numberStart) << line->text().toStdString();
            EXPECT_EQ(wordAtCaret(box).trimmed(), QString::number(value));
        }
    }
}

} // namespace
} // namespace wren
