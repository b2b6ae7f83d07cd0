/*
 * Shows the selected week's title and total beside the controls that change the week. It holds no
 * week offset of its own: clicks leave as signals, and the owner answers by passing new figures to
 * setFigures. Until the first such call the labels are empty and the link back is not hidden, so
 * the owner should supply figures before showing it.
 */
#include "Features/Focus/Stats/StatsHeader.h"

#include "Features/Focus/Stats/StatsFigures.h"
#include "Features/Shared/AppliedTextColors.h"
#include "Features/Shared/LinkButton.h"
#include "Features/Shared/SymbolIcon.h"
#include "Features/Shared/TextStyle.h"
#include "Features/Shared/UiColor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

namespace wren {

namespace {

/// The chevron painted in the text colour, the same on every desktop.
QIcon statsChevronIcon(QStringView symbol, const QPalette& palette)
{
    QIcon icon;
    // With a pixmap of its own for the disabled mode, the icon does not rely on the style to grey
    // out the normal one.
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
        // Twice the 16 px icon size, which gives a screen at double scale its full detail. The 4
        // px margin leaves 24 of 32 pixels for the symbol, or 12 of 16 as shown.
        QPixmap pixmap(32, 32);
        // A new pixmap's contents are undefined, so it is cleared before anything is painted on
        // it.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor color = mode == QIcon::Normal ? palette.color(QPalette::ButtonText) : UiColor::tertiary(palette);
        SymbolIcon::paint(painter, QRectF(4, 4, 24, 24), symbol, color);
        // Painting has to finish before the pixmap is handed to the icon and goes out of scope.
        painter.end();
        icon.addPixmap(pixmap, mode);
    }
    return icon;
}

// The button is returned without a parent; the header's layouts adopt it, and from then on the
// header owns it.
QToolButton* statsWeekButton(const QString& objectName, const QString& accessible, const QString& help)
{
    auto* button = new QToolButton;
    button->setObjectName(objectName);
    button->setAccessibleName(accessible);
    button->setToolTip(help);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIconSize(QSize(16, 16));
    return button;
}

} // namespace

StatsHeader::StatsHeader(QWidget* parent)
    : QWidget(parent), m_title(new QLabel), m_total(new QLabel),
      m_back(new LinkButton(QStringLiteral("Back to This Week"))),
      m_previous(statsWeekButton(QStringLiteral("previousWeek"), QStringLiteral("Previous Week"),
                                 QStringLiteral("Previous week"))),
      m_next(statsWeekButton(QStringLiteral("nextWeek"), QStringLiteral("Next Week"), QStringLiteral("Next week")))
{
    m_title->setObjectName(QStringLiteral("statsTitle"));
    m_total->setObjectName(QStringLiteral("statsTotal"));
    m_back->setObjectName(QStringLiteral("backToThisWeek"));
    m_title->setTextFormat(Qt::PlainText);
    m_total->setTextFormat(Qt::PlainText);
    TextStyle(TextStyle::title2, QFont::DemiBold).apply(*m_title);
    TextStyle(TextStyle::title3).apply(*m_total);
    AppliedTextColors::shared().keep(*m_total, UiColor::secondary);
    m_previous->setIcon(statsChevronIcon(u"chevron.left", palette()));
    m_next->setIcon(statsChevronIcon(u"chevron.right", palette()));

    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(m_title);
    texts->addWidget(m_total);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 4);
    row->addLayout(texts);
    // The stretch takes the spare width, which keeps the controls at the right edge, and the
    // chevrons in place, when the link is hidden.
    row->addStretch(1);
    row->addWidget(m_back);
    row->addSpacing(6);
    // A layout of its own with no spacing makes the two chevrons touch, whatever the row's spacing
    // is.
    auto* group = new QHBoxLayout;
    group->setSpacing(0);
    group->addWidget(m_previous);
    group->addWidget(m_next);
    row->addLayout(group);

    connect(m_previous, &QToolButton::clicked, this, &StatsHeader::previousWeek);
    connect(m_next, &QToolButton::clicked, this, &StatsHeader::nextWeek);
    connect(m_back, &LinkButton::clicked, this, &StatsHeader::thisWeek);
}

void StatsHeader::setFigures(const StatsFigures& figures)
{
    m_title->setText(figures.title);
    m_total->setText(figures.totalText);
    m_back->setVisible(figures.showsBackToThisWeek);
    // Disabled on the current week, where the chevron switches to its tertiary colour.
    m_next->setEnabled(figures.canGoForward);
}

} // namespace wren
