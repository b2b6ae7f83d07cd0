#include "Features/Home/HomeCard.h"

#include "Features/Shared/LinkButton.h"
#include "Features/Shared/SymbolIcon.h"
#include "Features/Shared/TextStyle.h"
#include "Features/Shared/UiColor.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QVBoxLayout>

#include <utility>

namespace wren {

namespace {

/// The header's symbol in the secondary colour.
class HomeCardSymbol final : public QWidget
{
public:
    HomeCardSymbol(QString name, QWidget* parent) : QWidget(parent), m_name(std::move(name))
    {
        setFixedSize(18, 18);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        SymbolIcon::paint(painter, QRectF(rect()), m_name, UiColor::secondary(palette()));
    }

private:
    QString m_name;
};

QColor cardBackgroundMix(const QColor& from, const QColor& to, double share)
{
    const auto mix = [share](double a, double b) { return a + (b - a) * share; };
    return QColor::fromRgbF(static_cast<float>(mix(from.redF(), to.redF())),
                            static_cast<float>(mix(from.greenF(), to.greenF())),
                            static_cast<float>(mix(from.blueF(), to.blueF())));
}

} // namespace

QLabel* homeLabel(const QString& text, TextStyle style, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    style.apply(*label);
    return label;
}

void setHomeTextColor(QWidget& widget, PaletteColor color)
{
    AppliedTextColors::shared().keep(widget, std::move(color));
}

void paintCardBackground(QPainter& painter, const QRectF& rect, const QPalette& palette)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(cardBackgroundMix(palette.color(QPalette::Window), palette.color(QPalette::WindowText), 0.05));
    painter.drawRoundedRect(rect, 12, 12);
    painter.restore();
}

HomeCard::HomeCard(const QString& title, const QString& symbol, std::optional<CardLink> link, QWidget* parent)
    : QWidget(parent), m_symbol(symbol), m_header(new QHBoxLayout), m_title(new QLabel(title)),
      m_contentHost(new QWidget(this)), m_content(new QVBoxLayout(m_contentHost))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(16, 16, 16, 16);
    stack->setSpacing(12);
    if (!symbol.isEmpty()) {
        m_symbolView = new HomeCardSymbol(symbol, this);
        m_header->addWidget(m_symbolView);
    }
    m_title->setTextFormat(Qt::PlainText);
    TextStyle(TextStyle::headline).apply(*m_title);
    m_header->addWidget(m_title);
    m_header->addStretch(1);
    stack->addLayout(m_header);
    m_content->setContentsMargins(0, 0, 0, 0);
    m_content->setSpacing(12);
    m_contentHost->setObjectName(QStringLiteral("homeCardContent"));
    stack->addWidget(m_contentHost);
    keepContentLast();
    setLink(std::move(link));
}

QString HomeCard::title() const
{
    return m_title->text();
}

void HomeCard::setLink(std::optional<CardLink> link)
{
    if (!link) {
        if (m_link) {
            m_link->hide();
            m_link->deleteLater();
            m_link = nullptr;
        }
        m_run = nullptr;
        return;
    }
    m_run = std::move(link->run);
    if (m_link && m_link->text() == link->label)
        return;
    if (m_link) {
        m_link->hide();
        m_link->deleteLater();
    }
    m_link = new LinkButton(link->label, this);
    // Two cards say "Open": a reader that lands on one by Tab hears which card it opens too.
    m_link->setAccessibleDescription(m_title->text());
    // The press runs whatever the card holds now, so a later `setLink` with the same label takes effect too.
    connect(m_link, &LinkButton::clicked, this, [this] {
        // A copy: the action may give the card a new link while it runs.
        if (const std::function<void()> run = m_run)
            run();
    });
    m_header->addWidget(m_link);
    keepContentLast();
}

void HomeCard::keepContentLast()
{
    // A reader and Tab go through the card's parts in the order they were made: the content host is made first,
    // the link whenever it comes. The header reads first, as it shows (the parts never overlap).
    m_contentHost->raise();
}

void HomeCard::clearContent()
{
    dropWidgets(takeContent());
}

QList<QWidget*> HomeCard::takeContent()
{
    QList<QWidget*> taken;
    while (QLayoutItem* item = m_content->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            taken.append(widget);
        } else if (QLayout* layout = item->layout()) {
            // Nested layouts are not used for content; drop them with their items.
            delete layout;
            continue;
        }
        delete item;
    }
    return taken;
}

void HomeCard::dropWidgets(const QList<QWidget*>& widgets)
{
    for (QWidget* widget : widgets) {
        widget->hide();
        widget->deleteLater();
    }
}

HomeCard::ContentBatch::ContentBatch(HomeCard& card) : m_card(card)
{
    if (m_card.m_batches++ > 0)
        return;
    // Widgets added to a shown layout show one by one, each laying out every card of the page again; hidden,
    // the host shows them all at once when it shows.
    QWidget* host = m_card.m_contentHost;
    const QWidget* focus = QApplication::focusWidget();
    if (!host->isHidden() && !(focus && host->isAncestorOf(focus)))
        host->hide();
}

HomeCard::ContentBatch::~ContentBatch()
{
    if (--m_card.m_batches > 0)
        return;
    // An empty host would still take the stack's spacing, so it shows only with something to show. A widget
    // added while the host stayed shown (it holds the focus) is not shown yet, only about to be: it counts, and
    // shows now, so the focus can move onto it.
    QWidget* host = m_card.m_contentHost;
    bool filled = false;
    for (int index = 0; index < m_card.m_content->count(); ++index) {
        QWidget* widget = m_card.m_content->itemAt(index)->widget();
        if (!widget || (widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide)))
            continue;
        filled = true;
        if (widget->isHidden() && !host->isHidden())
            widget->show();
    }
    if (host->isHidden() == filled)
        host->setVisible(filled);
}

void HomeCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintCardBackground(painter, QRectF(rect()), palette());
}

void HomeCard::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        paletteChanged();
}

} // namespace wren
