#pragma once

#include <QList>
#include <QWidget>

#include <optional>

class QButtonGroup;

namespace wren {

class ColourSwatch;

/// The course editor's 16 colours: 8 columns of 24 px swatches, 8 px apart both ways, slots 0 to 15 in order.
/// Exactly the swatch of the chosen slot is checked; a slot outside 0 to 15 checks none.
class ColourSwatchGrid final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int columns = 8;
    static constexpr int spacing = 8;

    explicit ColourSwatchGrid(QWidget* parent = nullptr);

    std::optional<qint64> slot() const { return m_slot; }
    void setSlot(std::optional<qint64> slot);
    ColourSwatch* swatch(qint64 slot) const;
    const QList<ColourSwatch*>& swatches() const { return m_swatches; }

Q_SIGNALS:
    /// A swatch was clicked.
    void slotChosen(qint64 slot);

private:
    std::optional<qint64> m_slot;
    QButtonGroup* m_group;
    QList<ColourSwatch*> m_swatches;
};

} // namespace wren
