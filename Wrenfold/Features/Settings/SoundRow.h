#pragma once

#include "Features/Focus/Sound/Soundscape.h"

#include <QWidget>

class QLabel;
class QToolButton;

namespace wren {

class MusicController;
class SoundscapeComboBox;

/// One soundscape picker of the Sound tab: its title, the picker and a sample button, with the soundscape's
/// description below. The owner binds it: `setScape` shows the stored choice, `scapeChosen` carries the
/// student's. The button samples the row's soundscape and shows "stop.fill" while that one is sampled.
class SoundRow final : public QWidget
{
    Q_OBJECT

public:
    /// `music` outlives the row.
    SoundRow(const QString& title, MusicController& music, QWidget* parent = nullptr);

    Soundscape scape() const;
    /// Shows `scape` without emitting `scapeChosen`.
    void setScape(Soundscape scape);

    QString title() const;
    SoundscapeComboBox* picker() const { return m_picker; }
    QToolButton* sampleButton() const { return m_sample; }
    QLabel* detailLabel() const { return m_detail; }
    /// Whether the button shows "stop.fill" (this row's soundscape is being sampled).
    bool showsStop() const { return m_showsStop; }

Q_SIGNALS:
    void scapeChosen(Soundscape scape);

private:
    void refresh();

    MusicController& m_music;
    QLabel* m_title;
    SoundscapeComboBox* m_picker;
    QToolButton* m_sample;
    QLabel* m_detail;
    bool m_showsStop = false;
};

} // namespace wren
