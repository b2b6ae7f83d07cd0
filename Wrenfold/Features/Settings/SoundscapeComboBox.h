#pragma once

#include "Features/Focus/Sound/Soundscape.h"

#include <QComboBox>

class QStandardItemModel;

namespace wren {

/// The twelve soundscapes under the headers "Nature", "Music" and "Noise" (bold, not selectable), each shown by
/// its title and holding its raw value. It is always set by soundscape, never by row, so the headers can't shift
/// a choice.
class SoundscapeComboBox final : public QComboBox
{
    Q_OBJECT

public:
    explicit SoundscapeComboBox(QWidget* parent = nullptr);

    /// The section a soundscape belongs to: 0 "Nature", 1 "Music", 2 "Noise".
    static int section(Soundscape scape);

    Soundscape scape() const;
    /// Shows `scape` without emitting `scapeChosen`.
    void setScape(Soundscape scape);
    /// The row that shows `scape`.
    int rowOf(Soundscape scape) const;

Q_SIGNALS:
    /// The student picked `scape`.
    void scapeChosen(Soundscape scape);

private:
    QStandardItemModel* m_items;
};

} // namespace wren
