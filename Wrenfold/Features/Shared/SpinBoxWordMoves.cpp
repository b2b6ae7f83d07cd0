#include "Features/Shared/SpinBoxWordMoves.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>

namespace wren {

namespace {

/// The fixed texts around a number box's number; none for other spin boxes (a date field steps by its sections).
struct FixedTexts
{
    qsizetype prefix = 0;
    qsizetype suffix = 0;
};

FixedTexts fixedTextsOf(const QAbstractSpinBox& box)
{
    if (const auto* whole = qobject_cast<const QSpinBox*>(&box))
        return {whole->prefix().size(), whole->suffix().size()};
    if (const auto* fraction = qobject_cast<const QDoubleSpinBox*>(&box))
        return {fraction->prefix().size(), fraction->suffix().size()};
    return {};
}

class NumberStartOnWordLeft final : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        auto* box = qobject_cast<QAbstractSpinBox*>(watched);
        // The keys reach the box, which hands them to its line; a line given the focus itself gets them first.
        if (box == nullptr && qobject_cast<QLineEdit*>(watched) != nullptr)
            box = qobject_cast<QAbstractSpinBox*>(static_cast<QWidget*>(watched)->parentWidget());
        auto* key = static_cast<QKeyEvent*>(event);
        if (box == nullptr || !key->matches(QKeySequence::MoveToPreviousWord))
            return QObject::eventFilter(watched, event);
        QLineEdit* line = box->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
        const FixedTexts fixed = fixedTextsOf(*box);
        // A special value ("Off") shows without the fixed texts.
        const bool special = !box->specialValueText().isEmpty() && line != nullptr &&
                             line->text() == box->specialValueText();
        if (line == nullptr || fixed.suffix == 0 || special)
            return QObject::eventFilter(watched, event);
        // From the unit's side of the number (its end, the text's end) the next word to the left is the number.
        const qsizetype numberEnd = line->text().size() - fixed.suffix;
        if (line->cursorPosition() < numberEnd)
            return QObject::eventFilter(watched, event);
        line->deselect();
        line->setCursorPosition(int(fixed.prefix));
        return true;
    }
};

} // namespace

void SpinBoxWordMoves::installForApplication()
{
    static QObject* installed = nullptr;
    if (installed != nullptr || qApp == nullptr)
        return;
    installed = new NumberStartOnWordLeft(qApp);
    qApp->installEventFilter(installed);
}

} // namespace wren
