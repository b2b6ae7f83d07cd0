/*
 * Builds one task line whose texts and done state are fixed at construction; only its colours are
 * worked out again later. A click goes to the library and changes nothing in the row itself.
 * applyColors() runs at the end of the constructor and after each palette change.
 */
#include "Features/Home/DueSoonRow.h"

#include "Features/Home/HomeCard.h"
#include "Features/Shared/DueText.h"
#include "Features/Shared/ElidedLabel.h"
#include "Features/Shared/SymbolIcon.h"
#include "Features/Shared/UiColor.h"
#include "Models/LibraryModel.h"
#include "WrenCore/DueSection.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

namespace wren {

namespace {

constexpr int dueSoonTickSide = 18;

QIcon dueSoonTickIcon(const QString& symbol, const QColor& color, qreal ratio)
{
    // The pixmap is sized in device pixels but painted in logical ones: at a ratio of 2 it holds
    // 36 by 36 pixels, while the symbol is still drawn into an 18 by 18 rectangle.
    QPixmap pixmap(QSize(dueSoonTickSide, dueSoonTickSide) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A new QPixmap starts with undefined contents, so it is cleared before the symbol goes on
    // top.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    SymbolIcon::paint(painter, QRectF(0, 0, dueSoonTickSide, dueSoonTickSide), symbol, color);
    // Painting has to end before the icon takes its copy of the pixmap.
    painter.end();
    return QIcon(pixmap);
}

} // namespace

// The title is read from m_item, as `item` has already been moved from. This relies on m_item
// being declared before m_title in the class.
DueSoonRow::DueSoonRow(LibraryModel& library, Item item, Instant now, const Calendar& calendar, QWidget* parent)
    : QWidget(parent), m_library(library), m_item(std::move(item)), m_tick(new QToolButton(this)),
      m_title(new ElidedLabel(m_item.title, this))
{
    const bool done = m_item.completedAt.has_value();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    m_tick->setAutoRaise(true);
    m_tick->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_tick->setIconSize(QSize(dueSoonTickSide, dueSoonTickSide));
    m_tick->setCursor(Qt::PointingHandCursor);
    m_tick->setAccessibleName(done ? QStringLiteral("Mark as not done") : QStringLiteral("Mark as done"));
    // Several rows carry the same button: the reader also hears whose it is.
    m_tick->setAccessibleDescription(m_item.title);
    connect(m_tick, &QToolButton::clicked, this, [this] { m_library.toggleDone(m_item); });
    row->addWidget(m_tick);
    if (m_item.priority == Item::Priority::high) {
        m_priority = homeLabel(QStringLiteral("!"), TextStyle(TextStyle::body, QFont::Bold), this);
        row->addWidget(m_priority);
    }
    if (done) {
        QFont struck = m_title->font();
        struck.setStrikeOut(true);
        m_title->setFont(struck);
    }
    row->addWidget(m_title, 1);
    if (const std::optional<QString> due = DueText::text(m_item, now, calendar)) {
        // A completed task never counts as overdue, however late it was, so its due text stays in
        // the secondary colour.
        m_overdue = !done && dueSectionOf(m_item, now, calendar) == DueSection::overdue;
        m_due = homeLabel(*due, TextStyle::callout, this);
        row->addWidget(m_due);
    }
    // Comes last because applyColors() skips labels that are still null.
    applyColors();
}

void DueSoonRow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyColors();
}

void DueSoonRow::applyColors()
{
    const QPalette& colors = palette();
    const bool done = m_item.completedAt.has_value();
    // The colour is baked into the pixmap, so a new palette needs a newly drawn icon.
    m_tick->setIcon(dueSoonTickIcon(done ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"),
                                    done ? UiColor::accent(colors) : UiColor::secondary(colors), devicePixelRatioF()));
    const PaletteColor red = AppliedTextColors::variant(UiColor::red());
    if (m_priority)
        setHomeTextColor(*m_priority, red);
    if (m_due)
        setHomeTextColor(*m_due, m_overdue ? red : PaletteColor(UiColor::secondary));
}

} // namespace wren
