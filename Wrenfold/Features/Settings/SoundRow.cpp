/*
 * Shows one soundscape choice and lets the student hear it. The picker holds the choice; the row
 * keeps no second copy and redraws its button and description from the picker in refresh. That
 * runs after a pick, after setScape and when the controller's preview or session state changes, so
 * the button also follows samples started or ended elsewhere.
 */
#include "Features/Settings/SoundRow.h"

#include "Features/Focus/Sound/MusicController.h"
#include "Features/Settings/SoundscapeComboBox.h"
#include "Features/Shared/FormSection.h"
#include "Features/Shared/SymbolIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace wren {

SoundRow::SoundRow(const QString& title, MusicController& music, QWidget* parent)
    : QWidget(parent), m_music(music), m_title(new QLabel(title, this)), m_picker(new SoundscapeComboBox(this)),
      m_sample(new QToolButton(this)),
      m_detail(FormSection::makeNote(QString(), TextStyle::callout, std::nullopt, this))
{
    m_title->setTextFormat(Qt::PlainText);
    m_picker->setAccessibleName(title);
    m_sample->setAutoRaise(true);
    m_sample->setObjectName(QStringLiteral("sampleButton"));

    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(m_title);
    line->addStretch();
    line->addWidget(m_picker);
    line->addWidget(m_sample);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(line);
    layout->addWidget(m_detail);

    // The row is refreshed before the signal goes out, so a listener finds a button and
    // description that match the new choice.
    connect(m_picker, &SoundscapeComboBox::scapeChosen, this, [this](Soundscape scape) {
        refresh();
        Q_EMIT scapeChosen(scape);
    });
    connect(m_sample, &QToolButton::clicked, this, [this] { m_music.togglePreview(m_picker->scape()); });
    connect(&music, &MusicController::previewScapeChanged, this, &SoundRow::refresh);
    connect(&music, &MusicController::isSessionPlayingChanged, this, &SoundRow::refresh);
    refresh();
}

Soundscape SoundRow::scape() const
{
    return m_picker->scape();
}

void SoundRow::setScape(Soundscape scape)
{
    m_picker->setScape(scape);
    refresh();
}

QString SoundRow::title() const
{
    return m_title->text();
}

void SoundRow::refresh()
{
    const Soundscape shown = m_picker->scape();
    // The comparison is by soundscape, not by row: two rows set to rain both show the stop symbol
    // while rain is sampled, and picking another soundscape in one of them turns that one back to
    // play.
    m_showsStop = m_music.previewScape() == shown;
    const QString help = m_showsStop ? tr("Stop") : tr("Play a sample");
    m_sample->setIcon(SymbolIcon::icon(m_showsStop ? QStringLiteral("stop.fill") : QStringLiteral("play.fill")));
    m_sample->setToolTip(help);
    m_sample->setAccessibleName(help);
    m_sample->setEnabled(!m_music.isSessionPlaying());
    m_detail->setText(detail(shown));
}

} // namespace wren
