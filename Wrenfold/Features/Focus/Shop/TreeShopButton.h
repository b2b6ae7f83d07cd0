#pragma once

#include "WrenCore/Focus/TreeSpecies.h"

#include <QAbstractButton>
#include <QPointer>
#include <QVariantAnimation>

class QPainter;

namespace wren {

class ArtEnvironment;
class FocusModel;

/// The set-up view's capsule that opens and closes the shop: the selected species' name, a middle dot, the
/// balance in gold and a chevron that points up while the shop is closed and turns down (450 ms, out-cubic) while
/// it is open. Painted, without child widgets; the whole capsule takes clicks. It reads the selection and the
/// balance again whenever they change.
class TreeShopButton final : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int turnDurationMs = 450;
    static constexpr double coinSize = 16;
    static constexpr double horizontalPadding = 16;
    static constexpr double verticalPadding = 9;
    static constexpr double spacing = 10;

    /// The capsule's pill: the faint text colour, brighter while pressed, ringed in the accent while focused. The
    /// set-up view's course button wears it too, so the two read as a pair.
    static void paintCapsule(QPainter& painter, const QRectF& box, const QPalette& colors, bool down, bool focused);

    /// `focus` and `environment` (for reduced motion; may be null) outlive the button.
    TreeShopButton(FocusModel& focus, ArtEnvironment* environment, QWidget* parent = nullptr);

    /// Turns the chevron down (open) or up.
    void setOpen(bool open);
    bool isOpen() const { return m_open; }
    /// The chevron's turn in degrees, 0 (up) to 180 (down).
    double chevronAngle() const { return m_angle; }
    QVariantAnimation& turn() { return m_turn; }

    TreeSpecies species() const { return m_species; }
    qint64 balance() const { return m_balance; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    FocusModel& m_focus;
    QPointer<ArtEnvironment> m_environment;
    TreeSpecies m_species = TreeSpecies::oak;
    qint64 m_balance = 0;
    bool m_open = false;
    double m_angle = 0;
    QVariantAnimation m_turn;
};

} // namespace wren
