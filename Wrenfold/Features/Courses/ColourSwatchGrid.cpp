/*
 * Lays out one button per colour slot and keeps the chosen slot beside the buttons' checked
 * states. A click checks its swatch through the exclusive group and goes out as slotChosen;
 * setSlot sets the same state from code without that signal. m_slot can hold a value that no
 * swatch shows.
 */
#include "Features/Courses/ColourSwatchGrid.h"

#include "Features/Courses/ColourSwatch.h"
#include "WrenCore/ItemGroup.h"

#include <QButtonGroup>
#include <QGridLayout>

namespace wren {

ColourSwatchGrid::ColourSwatchGrid(QWidget* parent) : QWidget(parent), m_group(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("colourSwatchGrid"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(spacing);
    grid->setVerticalSpacing(spacing);
    m_group->setExclusive(true);
    for (qint64 slot = 0; slot < ItemGroup::colorSlotCount; ++slot) {
        auto* swatch = new ColourSwatch(slot, this);
        m_group->addButton(swatch);
        // clicked, unlike toggled, stays silent on setChecked, so setSlot emits nothing. m_slot is
        // set before the signal, so a listener that reads slot() sees the new value.
        connect(swatch, &QAbstractButton::clicked, this, [this, slot] {
            m_slot = slot;
            Q_EMIT slotChosen(slot);
        });
        m_swatches.append(swatch);
        // Slot 11 lands in row 1, column 3.
        grid->addWidget(swatch, static_cast<int>(slot / columns), static_cast<int>(slot % columns));
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ColourSwatchGrid::setSlot(std::optional<qint64> slot)
{
    m_slot = slot;
    if (ColourSwatch* chosen = slot ? swatch(*slot) : nullptr) {
        // The exclusive group unchecks the previous swatch.
        chosen->setChecked(true);
        return;
    }
    // An exclusive group cannot uncheck its last checked button, so it lets go for a moment.
    m_group->setExclusive(false);
    for (ColourSwatch* swatch : m_swatches)
        swatch->setChecked(false);
    m_group->setExclusive(true);
}

ColourSwatch* ColourSwatchGrid::swatch(qint64 slot) const
{
    if (slot < 0 || slot >= m_swatches.size())
        return nullptr;
    return m_swatches[static_cast<int>(slot)];
}

} // namespace wren
