#include "Features/Shared/PageHeader.h"

#include "Features/Shared/TextStyle.h"
#include "Features/Shared/UiColor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace wren {

PageHeader::PageHeader(const QString& title, QWidget* parent)
    : QWidget(parent), m_grid(new QGridLayout(this)), m_title(new QLabel(title, this)),
      m_trailingBox(new QWidget(this)), m_trailing(new QHBoxLayout(m_trailingBox))
{
    setObjectName(QStringLiteral("pageHeader"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_title->setObjectName(QStringLiteral("pageTitle"));
    m_title->setTextFormat(Qt::PlainText);
    TextStyle(TextStyle::title3, QFont::DemiBold).apply(*m_title);
    m_trailing->setContentsMargins(0, 0, 0, 0);
    m_trailing->setSpacing(actionSpacing);

    // Equal stretch on both sides keeps the principal item on the page's centre line.
    m_grid->setContentsMargins(horizontalMargin, verticalMargin, horizontalMargin, verticalMargin + 1);
    m_grid->setHorizontalSpacing(actionSpacing);
    m_grid->setColumnStretch(0, 1);
    m_grid->setColumnStretch(1, 0);
    m_grid->setColumnStretch(2, 1);
    m_grid->addWidget(m_title, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    m_grid->addWidget(m_trailingBox, 0, 2, Qt::AlignRight | Qt::AlignVCenter);
    balanceColumns();
}

bool PageHeader::event(QEvent* event)
{
    // A child's size changed (a title, a balance growing a digit): balance again before the layout runs.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::FontChange ||
        event->type() == QEvent::Resize)
        balanceColumns();
    return QWidget::event(event);
}

int PageHeader::oneRowWidth() const
{
    const int principal = m_principal ? m_principal->sizeHint().width() + actionSpacing : 0;
    return 2 * horizontalMargin + m_title->sizeHint().width() + actionSpacing + principal +
           m_trailingBox->sizeHint().width();
}

void PageHeader::balanceColumns()
{
    const int title = m_title->sizeHint().width();
    const int trailing = m_trailingBox->sizeHint().width();
    const int side = std::max(title, trailing);
    const int principal = m_principal ? m_principal->sizeHint().width() : 0;
    const int room = width() - 2 * horizontalMargin - 2 * actionSpacing;
    // Where balanced sides leave the principal item less than it needs (a narrow window, a large font), each
    // side takes only its own width: the picker stands a little off the centre line but shows whole.
    const bool balanced = 2 * side + principal <= room;
    const int leading = balanced ? side : title;
    const int trailingSide = balanced ? side : trailing;
    if (m_grid->columnMinimumWidth(0) != leading)
        m_grid->setColumnMinimumWidth(0, leading);
    if (m_grid->columnMinimumWidth(2) != trailingSide)
        m_grid->setColumnMinimumWidth(2, trailingSide);
    placePrincipal();
}

void PageHeader::placePrincipal()
{
    if (!m_principal)
        return;
    // Where even unbalanced sides leave it no room, the principal item takes a row of its own under the title and
    // the actions: the page stays as narrow as the window, rather than wider, scrolling sideways with its last
    // action out of view.
    const bool ownRow = width() < oneRowWidth();
    int index = m_grid->indexOf(m_principal.data());
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    if (index >= 0)
        m_grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    if (index >= 0 && (row == 1) == ownRow)
        return;
    if (index >= 0)
        m_grid->removeWidget(m_principal.data());
    if (ownRow)
        m_grid->addWidget(m_principal.data(), 1, 0, 1, 3, Qt::AlignCenter);
    else
        m_grid->addWidget(m_principal.data(), 0, 1, Qt::AlignCenter);
    m_grid->setVerticalSpacing(verticalMargin);
}

QSize PageHeader::minimumSizeHint() const
{
    // As narrow as the title and the actions side by side, or the principal item on its own row.
    QSize least = QWidget::minimumSizeHint();
    const int principal = m_principal ? m_principal->minimumSizeHint().width() : 0;
    // The empty middle column keeps its spacing on both sides.
    const int side =
        m_title->minimumSizeHint().width() + 2 * actionSpacing + m_trailingBox->minimumSizeHint().width();
    least.setWidth(2 * horizontalMargin + std::max(side, principal));
    return least;
}

QString PageHeader::title() const
{
    return m_title->text();
}

void PageHeader::setTitle(const QString& title)
{
    m_title->setText(title);
    balanceColumns();
}

void PageHeader::setPrincipal(QWidget* item)
{
    if (m_principal == item)
        return;
    delete m_principal.data();
    m_principal = item;
    if (item) {
        m_grid->addWidget(item, 0, 1, Qt::AlignCenter);
        placePrincipal();
    }
}

void PageHeader::addTrailing(QWidget* item)
{
    item->setParent(m_trailingBox);
    m_trailing->addWidget(item, 0, Qt::AlignVCenter);
    item->show();
    balanceColumns();
}

void PageHeader::clearTrailing()
{
    for (QWidget* item : trailing())
        delete item;
    balanceColumns();
}

QList<QWidget*> PageHeader::trailing() const
{
    QList<QWidget*> items;
    for (int i = 0; i < m_trailing->count(); ++i) {
        if (QWidget* widget = m_trailing->itemAt(i)->widget())
            items.append(widget);
    }
    return items;
}

void PageHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(UiColor::quaternary(palette()));
    painter.drawLine(0, height() - 1, width(), height() - 1);
}

} // namespace wren
