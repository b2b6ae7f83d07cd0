/*
 * Builds a centred column of symbol, title and description between two equal stretches, which hold
 * it in the vertical middle. A button can join later, just above the lower stretch. The title
 * doubles as the view's accessible name, so both are set together.
 */
#include "Features/Shared/EmptyStateView.h"
#include "Features/Shared/AppliedTextColors.h"

#include "Features/Shared/SymbolIcon.h"
#include "Features/Shared/TextStyle.h"
#include "Features/Shared/UiColor.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace wren {

/// The symbol, painted in the tertiary colour so it follows the palette.
class EmptyStateView::SymbolMark final : public QWidget
{
public:
    SymbolMark(QString symbol, QWidget* parent) : QWidget(parent), m_symbol(std::move(symbol))
    {
        setFixedSize(symbolSize, symbolSize);
        // Clicks on the symbol reach the view beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        SymbolIcon::paint(painter, QRectF(rect()), m_symbol, UiColor::tertiary(palette()));
    }

private:
    QString m_symbol;
};

EmptyStateView::EmptyStateView(const QString& symbol, const QString& title, const QString& description,
                               QWidget* parent)
    : QWidget(parent), m_symbol(symbol), m_title(new QLabel(title)), m_description(new QLabel(description))
{
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->addStretch(1);
    layout->addWidget(new SymbolMark(symbol, this), 0, Qt::AlignHCenter);
    layout->addSpacing(4);

    // The labels were made without a parent; adding them to the installed layout gives them to
    // this view.
    for (QLabel* label : {m_title, m_description}) {
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignHCenter);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    m_title->setObjectName(QStringLiteral("emptyStateTitle"));
    TextStyle(TextStyle::title2, QFont::DemiBold).apply(*m_title);
    m_description->setObjectName(QStringLiteral("emptyStateDescription"));
    AppliedTextColors::shared().keep(*m_description, UiColor::secondary);
    layout->addStretch(1);
    setAccessibleName(title);
}

QString EmptyStateView::title() const
{
    return m_title->text();
}

void EmptyStateView::setTitle(const QString& title)
{
    m_title->setText(title);
    setAccessibleName(title);
}

QString EmptyStateView::description() const
{
    return m_description->text();
}

QPushButton* EmptyStateView::addButton(const QString& text)
{
    // Later calls return the first button and ignore their `text`.
    if (m_button == nullptr) {
        m_button = new QPushButton(text, this);
        auto* box = static_cast<QVBoxLayout*>(layout());
        // The constructor adds the lower stretch last, and this index relies on that: of six items
        // the stretch is at 5, so the button takes 5 and the stretch moves to 6.
        box->insertWidget(box->count() - 1, m_button, 0, Qt::AlignHCenter);
    }
    return m_button;
}

} // namespace wren
