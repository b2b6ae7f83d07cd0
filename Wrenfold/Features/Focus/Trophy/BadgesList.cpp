/*
 * Builds the whole list once, in the constructor, from the rows and champion line that BadgeRows
 * supplies; no method here updates it, so changed data needs a new widget. Each row adds one
 * detail and one date label to parallel lists, so the same index in both means the same badge.
 * Medal widths are settled in a second pass, since the widest is known only once all medals exist.
 */
#include "Features/Focus/Trophy/BadgesList.h"

#include "Features/Focus/Trophy/BadgeRows.h"
#include "Features/Focus/Trophy/Medal.h"
#include "Features/Focus/Trophy/MedalView.h"
#include "Features/Shared/AppliedTextColors.h"
#include "Features/Shared/DateText.h"
#include "Features/Shared/SymbolIcon.h"
#include "Features/Shared/TextStyle.h"
#include "Features/Shared/UiColor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace wren {

namespace {

QLabel* badgesPlainLabel(const QString& text, TextStyle style, QWidget* parent)
{
    auto* label = new QLabel(parent);
    // Set before the text, so the label never examines it for markup under its default automatic
    // format.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    style.apply(*label);
    return label;
}

void colourBadgesLabel(QLabel& label, PaletteColor colour)
{
    // The colour is handed over as a function of the palette, not as a fixed value.
    AppliedTextColors::shared().keep(label, std::move(colour));
}

/// The gold trophy before the course line.
QLabel* trophySymbolLabel(int side, QWidget* parent)
{
    // The ratio comes from the parent because the label does not exist yet.
    const qreal ratio = parent->devicePixelRatioF();
    QPixmap pixmap(QSize(side, side) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the label takes the pixmap, so drawing is
        // finished and nothing still holds it open.
        QPainter painter(&pixmap);
        SymbolIcon::paint(painter, QRectF(0, 0, side, side), u"trophy.fill", Medal::gold());
    }
    auto* label = new QLabel(parent);
    label->setPixmap(pixmap);
    return label;
}

} // namespace

BadgesList::BadgesList(const QList<TrophyForest::Plant>& plants, const QHash<QUuid, ItemGroup>& courses,
                       const Calendar& calendar, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("badgesList"));
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(16, 16, 16, 16);
    stack->setSpacing(10);
    stack->addWidget(badgesPlainLabel(QStringLiteral("Badges"), TextStyle::headline, this));

    // Without a champion, m_champion stays null and the row takes no space.
    if (const std::optional<QString> line = BadgeRows::championLine(plants, courses)) {
        auto* row = new QHBoxLayout;
        row->setSpacing(5);
        m_champion = badgesPlainLabel(*line, TextStyle(TextStyle::callout, QFont::DemiBold), this);
        m_champion->setObjectName(QStringLiteral("championLine"));
        m_champion->setWordWrap(true);
        // Ignores the palette, so the line has the trophy's gold under any theme.
        colourBadgesLabel(*m_champion, [](const QPalette&) { return Medal::gold(); });
        // The symbol is as tall as one line of the label's font, so the label must be styled
        // first. Top alignment keeps it beside the first line when the text wraps.
        row->addWidget(trophySymbolLabel(m_champion->fontMetrics().height(), this), 0, Qt::AlignTop);
        row->addWidget(m_champion, 1);
        stack->addLayout(row);
    }

    const QList<BadgeRows::Row> rows = BadgeRows::rows(plants, courses, calendar);
    const PaletteColor secondary = UiColor::secondary;
    QList<MedalView*> medals;
    for (const BadgeRows::Row& badge : rows) {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        auto* medal = new MedalView(Medal{badge.title, badge.symbol, badge.gold}, this);
        medals.append(medal);
        row->addWidget(medal, 0, Qt::AlignVCenter);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(0);
        QLabel* detail = badgesPlainLabel(badge.detail, TextStyle::caption, this);
        detail->setWordWrap(true);
        QLabel* date = badgesPlainLabel(DateText::text(u"yMMMd", badge.date, calendar), TextStyle::caption2, this);
        colourBadgesLabel(*date, secondary);
        texts->addWidget(detail);
        texts->addWidget(date);
        row->addLayout(texts, 1);
        stack->addLayout(row);
        m_details.append(detail);
        m_dates.append(date);
    }
    // The medals' column is as wide as the widest, so every description starts at one x.
    int medalWidth = 0;
    // Widths of 80, 120 and 95 all become 120. as_const keeps the loops from detaching the list,
    // and with no rows neither loop runs.
    for (const MedalView* medal : std::as_const(medals))
        medalWidth = std::max(medalWidth, medal->sizeHint().width());
    for (MedalView* medal : std::as_const(medals))
        medal->setFixedWidth(medalWidth);
    if (rows.isEmpty()) {
        m_empty = badgesPlainLabel(QStringLiteral("Finish sessions to earn badges."), TextStyle::body, this);
        m_empty->setObjectName(QStringLiteral("badgesEmpty"));
        colourBadgesLabel(*m_empty, secondary);
        stack->addWidget(m_empty);
    }
    // Takes up spare height, so the rows stay together at the top.
    stack->addStretch(1);
}

} // namespace wren
