/*
 * Lays out the title and count line on the left and four buttons on the right. setPlantCount is
 * the one place that changes the count text and the buttons' visibility, and the constructor calls
 * it with 0 to start in the empty state. No clicks are handled here; TrophyRoomScreen connects the
 * buttons through the accessors.
 */
#include "Features/Focus/Trophy/TrophyHeader.h"

#include "Features/Shared/AppliedTextColors.h"
#include "Features/Shared/TextStyle.h"
#include "Features/Shared/UiColor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace wren {

namespace {

QPushButton* trophyHeaderButton(const QString& text, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // A focused auto-default button would take Return from "Done".
    button->setAutoDefault(false);
    return button;
}

} // namespace

TrophyHeader::TrophyHeader(QWidget* parent)
    : QWidget(parent), m_title(new QLabel(QStringLiteral("Your forest"), this)), m_count(new QLabel(this)),
      m_badges(trophyHeaderButton(QStringLiteral("Badges"), QStringLiteral("badgesButton"), this)),
      m_first(trophyHeaderButton(QStringLiteral("First"), QStringLiteral("firstButton"), this)),
      m_newest(trophyHeaderButton(QStringLiteral("Newest"), QStringLiteral("newestButton"), this)),
      m_done(new QPushButton(QStringLiteral("Done"), this))
{
    setObjectName(QStringLiteral("trophyHeader"));
    m_title->setObjectName(QStringLiteral("trophyTitle"));
    m_count->setObjectName(QStringLiteral("trophyCount"));
    // By default a QLabel guesses whether its text is rich text; plain text shows every character
    // as written.
    m_title->setTextFormat(Qt::PlainText);
    m_count->setTextFormat(Qt::PlainText);
    TextStyle(TextStyle::headline).apply(*m_title);
    TextStyle(TextStyle::caption).apply(*m_count);
    AppliedTextColors::shared().keep(*m_count, UiColor::secondary);
    m_done->setObjectName(QStringLiteral("doneButton"));
    m_done->setDefault(true);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->addWidget(m_title);
    texts->addWidget(m_count);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 16, 16, 16);
    // Adding the column to the row hands over its ownership, which is why it was created without a
    // parent.
    row->addLayout(texts);
    // The stretch takes the spare width and so keeps the texts and the buttons at opposite ends.
    row->addStretch(1);
    row->addWidget(m_badges);
    row->addWidget(m_first);
    row->addWidget(m_newest);
    row->addWidget(m_done);
    setPlantCount(0);
}

QString TrophyHeader::countLine(qint64 count)
{
    // A negative count reads the same as an empty forest.
    if (count <= 0)
        return QStringLiteral("Finish a session of 20 minutes or more to grow a plant here.");
    return QString::number(count) + QStringLiteral(" plants grown from sessions of 20 minutes or more, oldest on the left.");
}

void TrophyHeader::setPlantCount(qint64 count)
{
    m_count->setText(countLine(count));
    // This test mirrors the one in countLine, so the empty sentence never appears beside these
    // three buttons. "Done" is left out and stays available.
    const bool any = count > 0;
    m_badges->setVisible(any);
    m_first->setVisible(any);
    m_newest->setVisible(any);
}

} // namespace wren
