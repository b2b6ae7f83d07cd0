#pragma once

#include "WrenCore/Focus/TreeSpecies.h"

#include <QWidget>

#include <optional>

namespace wren {

/// A still plant in a small square: the plant view's 200-point stage scaled about its centre. A grown plant comes
/// from the picture cache; a growing one is drawn at its progress. Its accessible name is the plant's label, as the
/// plant view's ("Oak, growing, stage 4 of 5").
class PlantThumbnail final : public QWidget
{
    Q_OBJECT

public:
    PlantThumbnail(int side, double scale, QWidget* parent = nullptr);

    TreeSpecies species() const { return m_species; }
    /// None: fully grown.
    std::optional<double> progress() const { return m_progress; }
    void setPlant(TreeSpecies species, std::optional<double> progress);
    /// Draws a grown plant into the picture cache now, so that its first paint only copies the picture.
    void preparePicture();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_scale;
    TreeSpecies m_species = defaultSpecies();
    std::optional<double> m_progress;
};

} // namespace wren
