/*
 * Fills a combo box with soundscapes grouped under headers, and converts between rows and
 * Soundscape values through the text stored with a soundscape's item.
 */
#include "Features/Settings/SoundscapeComboBox.h"

#include "Features/Shared/ComboBoxValue.h"

#include <QSignalBlocker>
#include <QStandardItemModel>

namespace wren {

int SoundscapeComboBox::section(Soundscape scape)
{
    // The music test comes first, so the title decides only between the other two sections: one
    // ending in "noise" gives 2, the rest give 0.
    if (musicStyle(scape))
        return 1;
    return title(scape).endsWith(QLatin1String("noise")) ? 2 : 0;
}

SoundscapeComboBox::SoundscapeComboBox(QWidget* parent) : QComboBox(parent), m_items(new QStandardItemModel(this))
{
    ComboBoxValue::expose(*this);
    const QStringList headers{tr("Nature"), tr("Music"), tr("Noise")};
    // `group` is both a header's position and the number section returns, so the headers must stay
    // in that order.
    for (int group = 0; group < int(headers.size()); ++group) {
        auto* header = new QStandardItem(headers[group]);
        header->setFlags(Qt::NoItemFlags);
        QFont bold = font();
        bold.setBold(true);
        header->setFont(bold);
        m_items->appendRow(header);
        for (Soundscape scape : allSoundscapes) {
            if (section(scape) != group)
                continue;
            auto* item = new QStandardItem(title(scape));
            item->setData(toString(scape), Qt::UserRole);
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            m_items->appendRow(item);
        }
    }
    setModel(m_items);
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setScape(Soundscape::rain);
    // activated is sent for the user's pick, not for setCurrentIndex. It also comes when the entry
    // already shown is picked again, so scapeChosen can repeat the current choice.
    connect(this, &QComboBox::activated, this, [this](int row) {
        if (const std::optional<Soundscape> scape = fromString<Soundscape>(itemData(row).toString()))
            Q_EMIT scapeChosen(*scape);
    });
}

int SoundscapeComboBox::rowOf(Soundscape scape) const
{
    return findData(toString(scape));
}

Soundscape SoundscapeComboBox::scape() const
{
    return fromString<Soundscape>(currentData().toString()).value_or(Soundscape::rain);
}

void SoundscapeComboBox::setScape(Soundscape scape)
{
    const QSignalBlocker blocker(this);
    setCurrentIndex(rowOf(scape));
}

} // namespace wren
