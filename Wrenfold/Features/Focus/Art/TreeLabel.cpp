/*
 * Builds the spoken label, settling animals first, then dead plants, and only then looking up a
 * living plant's stage.
 */
#include "Features/Focus/Art/TreeLabel.h"

#include "Features/Focus/Art/AnimalKind.h"
#include "WrenCore/Focus/TreeStage.h"

namespace wren::TreeLabel {

QString text(TreeSpecies species, double progress, bool isDead)
{
    const QString name = speciesName(species);
    if (animalKind(species)) {
        // Tested before progress, so a sleeping animal's label never tells its age.
        if (isDead)
            return QStringLiteral("Sleeping ") + name;
        // At-least comparisons from the top, so a progress that is not a number reads "Baby".
        if (progress >= 1)
            return QStringLiteral("Fully grown ") + name;
        if (progress >= 0.34)
            return QStringLiteral("Young ") + name;
        return QStringLiteral("Baby ") + name;
    }
    // Returns before the stage is looked up: a dead plant is announced without one.
    if (isDead)
        return QStringLiteral("Dead ") + name;
    const TreeStage stage = TreeStage::forProgress(progress);
    // Stage values count from 0, hence the + 1: young has the value 2 and reads "stage 3".
    return name + QStringLiteral(", ") + stage.name().toLower() + QStringLiteral(", stage ") +
           QString::number(int(stage.value()) + 1) + QStringLiteral(" of ") +
           QString::number(int(TreeStage::allCases.size()));
}

} // namespace wren::TreeLabel
