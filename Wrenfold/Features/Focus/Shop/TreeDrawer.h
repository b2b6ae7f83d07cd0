#pragma once

#include "WrenCore/Focus/TreeShop.h"
#include "WrenCore/Focus/TreeSpecies.h"

#include <QMessageBox>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

class QFrame;
class QHBoxLayout;
class QScrollArea;
class QToolButton;

namespace wren {

class ArtEnvironment;
class CoinAmount;
class FocusModel;
class Garden;
class SegmentedControl;
class TreeDrawerContent;

/// The shop: a rounded panel laid over the garden's card in which the student browses the species
/// by tab, picks an owned one or buys one after a confirmation. Made on opening and deleted when its closing slide
/// ends, so its tab and dialogs start afresh every time. It opens on the tab of the selected species.
///
/// Its dialogs are its own window-modal children, one at a time: the purchase confirmation, "Not enough coins"
/// and "Couldn't buy it". Whatever deletes the drawer (a session started from the tray deletes the whole set-up
/// view) deletes an open dialog with it, so a dialog never buys from a view that is gone.
class TreeDrawer final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int slideDurationMs = 450;
    static constexpr double cornerRadius = 22;
    static constexpr int closeIconSize = 20;
    /// Room around the grid inside the scroll area.
    static constexpr int pagePadding = 14;
    /// Room between the scroll bar and the panel's right edge.
    static constexpr int scrollBarInset = 4;

    /// Which dialog is open.
    enum class Dialog { none, confirmation, shortfall, failure };

    /// `focus`, `garden` and `environment` (for reduced motion; may be null) outlive the drawer; `parent` holds
    /// the garden (at any depth), whose card the drawer covers wherever the garden moves.
    TreeDrawer(FocusModel& focus, Garden& garden, ArtEnvironment* environment, QWidget* parent);
    ~TreeDrawer() override;

    /// Slides the drawer up into place and fades it in; at once under reduced motion.
    void open();
    /// Slides it back down and fades it out, then deletes it; emits `closing` first. Closing twice does nothing.
    void dismiss();
    bool isClosing() const { return m_closing; }

    /// The reaction to a tapped card, from the owned species, the selection and the balance read now: buyable asks
    /// to confirm; too dear says how many coins are missing; owned selects it and closes; selected closes.
    void handleTap(TreeSpecies species);

    TreeShop::Tab tab() const { return m_tab; }
    void setTab(TreeShop::Tab tab);

    Dialog openDialog() const;
    QMessageBox* dialog() const { return m_dialog; }
    CoinAmount& balance() const { return *m_balance; }
    QToolButton& closeButton() const { return *m_close; }
    /// Null when fewer than two tabs are available.
    SegmentedControl* tabPicker() const { return m_tabs; }
    TreeDrawerContent& content() const { return *m_content; }
    QScrollArea& scrollArea() const { return *m_scroll; }
    /// Where Tab stops, in reading order: the close button, each tab, then the cards. The tabs count though Tab
    /// stops only at the current one, the cards change with every refresh (`tabStopsChanged`).
    QList<QWidget*> tabStops() const;
    /// Where the drawer rests, in the parent's coordinates: exactly the garden's card, whose frame it takes; the
    /// grid scrolls inside it.
    QRect restingGeometry() const;
    /// The slide; tests step it with `setCurrentTime`.
    QVariantAnimation& slide() { return m_slide; }

Q_SIGNALS:
    /// The drawer began to close (by its button, Escape, a selection or a purchase).
    void closing();
    /// The cards were built afresh: they stand at the end of the window's Tab order until placed.
    void tabStopsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    qint64 currentBalance() const;
    QSet<TreeSpecies> currentOwned() const;
    void refresh();
    void refreshCloseIcon();
    void place();
    void slideStep(double t);
    void slideFinished();
    QMessageBox* makeDialog(Dialog kind, const QString& text, const QString& informative);
    void confirmPurchase(TreeSpecies species);
    void showShortfall(TreeSpecies species, qint64 missing);
    void showFailure(const QString& message);

    FocusModel& m_focus;
    QPointer<Garden> m_garden;
    /// The garden's scene and its ancestors below the parent, whose moves move the card.
    QList<QPointer<QWidget>> m_watched;
    QPointer<ArtEnvironment> m_environment;
    TreeShop::Tab m_tab;
    CoinAmount* m_balance;
    QToolButton* m_close;
    SegmentedControl* m_tabs = nullptr;
    QList<TreeShop::Tab> m_available;
    QHBoxLayout* m_header;
    QHBoxLayout* m_tabsRow = nullptr;
    QFrame* m_line;
    QScrollArea* m_scroll;
    TreeDrawerContent* m_content;
    QPointer<QMessageBox> m_dialog;
    Dialog m_dialogKind = Dialog::none;
    QVariantAnimation m_slide;
    /// How far the drawer is in, 0 (one height below its place, transparent) to 1.
    double m_shown = 0;
    bool m_closing = false;
};

} // namespace wren
