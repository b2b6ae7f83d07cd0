/*
 * Lays out a fixed-size painted symbol next to a label that wraps. The symbol keeps the colour
 * given at construction, while the text and its colour can change later.
 */
#include "Features/Settings/SymbolNote.h"

#include "Features/Shared/AppliedTextColors.h"
#include "Features/Shared/SymbolIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace wren {

namespace {

/// The symbol drawn at 16 px, sharp on the screen it is first shown on.
class SymbolNoteIcon final : public QWidget
{
public:
    SymbolNoteIcon(QString symbol, QColor color, QWidget* parent)
        : QWidget(parent), m_symbol(std::move(symbol)), m_color(color)
    {
        setFixedSize(16, 16);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        SymbolIcon::paint(painter, QRectF(rect()), m_symbol, m_color);
    }

private:
    QString m_symbol;
    QColor m_color;
};

} // namespace

SymbolNote::SymbolNote(const QString& symbol, QColor symbolColor, QWidget* parent)
    : QWidget(parent), m_symbolColor(symbolColor), m_text(new QLabel(this))
{
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    // The Minimum policy lets the label grow taller but not shrink below its size hint, so a tight
    // layout doesn't cut off wrapped lines.
    m_text->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(new SymbolNoteIcon(symbol, symbolColor, this), 0, Qt::AlignTop);
    layout->addWidget(m_text, 1);
}

void SymbolNote::setText(const QString& text)
{
    m_text->setText(text);
}

QString SymbolNote::text() const
{
    return m_text->text();
}

void SymbolNote::setTextColor(PaletteColor color)
{
    // The label and its colour are handed to the shared AppliedTextColors object instead of being
    // set here; the symbol is not affected.
    AppliedTextColors::shared().keep(*m_text, std::move(color));
}

} // namespace wren
