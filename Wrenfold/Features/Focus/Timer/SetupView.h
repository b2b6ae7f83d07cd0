#pragma once

#include "Features/Focus/FocusContext.h"

#include <QWidget>

class QPushButton;

namespace wren {

class ArtEnvironment;
class CoursePicker;
class FitRow;
class Garden;
class LengthPicker;
class PlantHost;


/// The timer tab before a session: the chosen species fully grown in the garden, the shop slot and the course
/// menu, the length, and "Plant" at the bottom (Return and Enter press it). Everything it shows is read again
/// when the controller's selections or the active courses change; every choice goes straight to the controller.
class SetupView final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int spacing = 18;
    /// The plant's scale in the garden.
    static constexpr double plantScale = 0.95;

    /// `context` and `art` (the phase's environment) outlive the view.
    SetupView(const FocusContext& context, ArtEnvironment& art, QWidget* parent = nullptr);
    ~SetupView() override;

    Garden& garden() const { return *m_garden; }
    PlantHost& plantHost() const { return *m_plant; }
    /// Where the tree shop's button goes; empty and hidden until then.
    QWidget& shopSlot() const { return *m_shopSlot; }
    FitRow& shopRow() const { return *m_shopRow; }
    CoursePicker& coursePicker() const { return *m_coursePicker; }
    LengthPicker& lengthPicker() const { return *m_lengthPicker; }
    QPushButton& plantButton() const { return *m_plantButton; }

    /// What "Plant" and Return do: start without announcing; a refused start changes nothing.
    void plant();

private:
    void refreshSpecies();

    FocusContext m_context;
    Garden* m_garden;
    PlantHost* m_plant;
    QWidget* m_shopSlot;
    CoursePicker* m_coursePicker;
    FitRow* m_shopRow;
    LengthPicker* m_lengthPicker;
    QPushButton* m_plantButton;
};

} // namespace wren
