#pragma once

#include "Features/Focus/FocusContext.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QPushButton;

namespace wren {

class ArtEnvironment;
class CoursePicker;
class FitRow;
class Garden;
class LengthPicker;
class PlantHost;
class TreeDrawer;
class TreeShopButton;


/// The timer tab before a session: the chosen species fully grown in the garden, the shop slot and the course
/// menu, the length, and "Plant" at the bottom (Return and Enter press it). Everything it shows is read again
/// when the controller's selections or the active courses change; every choice goes straight to the controller.
class SetupView final : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool showingTrees READ showingTrees WRITE setShowingTrees NOTIFY showingTreesChanged)

public:
    static constexpr int spacing = 18;
    /// The plant's scale in the garden.
    static constexpr double plantScale = 0.95;

    /// `context` and `art` (the phase's environment) outlive the view.
    SetupView(const FocusContext& context, ArtEnvironment& art, QWidget* parent = nullptr);
    ~SetupView() override;

    Garden& garden() const { return *m_garden; }
    PlantHost& plantHost() const { return *m_plant; }
    /// The row's first place, holding the tree shop's capsule.
    QWidget& shopSlot() const { return *m_shopSlot; }
    FitRow& shopRow() const { return *m_shopRow; }
    CoursePicker& coursePicker() const { return *m_coursePicker; }
    LengthPicker& lengthPicker() const { return *m_lengthPicker; }
    QPushButton& plantButton() const { return *m_plantButton; }

    /// What "Plant" and Return do: start without announcing; a refused start changes nothing.
    void plant();

    /// Whether the tree shop's drawer covers the garden; false whenever the view is made. Showing makes a fresh
    /// drawer; hiding lets the drawer slide away and delete itself.
    bool showingTrees() const { return m_showingTrees; }
    void setShowingTrees(bool showing);
    TreeShopButton& shopButton() const { return *m_shopButton; }
    /// The open drawer; null while the shop is closed (also while a closed one still slides away).
    TreeDrawer* drawer() const;

Q_SIGNALS:
    void showingTreesChanged(bool showing);

private:
    void orderDrawerTabs();
    void refreshSpecies();

    FocusContext m_context;
    ArtEnvironment& m_art;
    Garden* m_garden;
    PlantHost* m_plant;
    QWidget* m_shopSlot;
    CoursePicker* m_coursePicker;
    FitRow* m_shopRow;
    LengthPicker* m_lengthPicker;
    QPushButton* m_plantButton;
    TreeShopButton* m_shopButton;
    QPointer<TreeDrawer> m_drawer;
    /// Every drawer made, the open one and closed ones still sliding away.
    QList<QPointer<TreeDrawer>> m_drawers;
    bool m_showingTrees = false;
};

} // namespace wren
