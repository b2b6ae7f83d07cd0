#pragma once

#include "Features/Focus/FocusContext.h"
#include "WrenCore/EnumText.h"

#include "Features/Focus/Coins/CoinAmount.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringView>
#include <QToolButton>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace wren {

class PageHeader;
class SegmentedControl;

/// The Focus page: the header "Focus" with the centred "Show" picker (Timer | Stats) and, on Timer, the "Your
/// Forest" button and the coin balance; below it the timer's phases or the statistics. The tab is kept in the
/// user defaults under "focus.tab" and written as soon as it is picked; switching tabs builds the new content and
/// deletes the old one. The forest sheet is the page's child, so it goes when the page goes.
class FocusView final : public QWidget
{
    Q_OBJECT

public:
    enum class Tab { timer, stats };

    /// "focus.tab".
    static const QString tabKey;
    static constexpr int balanceIconSize = 16;
    static constexpr int balancePadding = 8;

    /// `context` outlives the page.
    explicit FocusView(const FocusContext& context, QWidget* parent = nullptr);
    ~FocusView() override;

    Tab tab() const { return m_tab; }
    /// Shows `tab` and stores it.
    void setTab(Tab tab);

    PageHeader& header() const { return *m_header; }
    SegmentedControl& picker() const { return *m_picker; }
    /// The tab's content: the timer's phase host or the statistics.
    QWidget* content() const { return m_content; }
    /// Null on the Stats tab.
    QToolButton* forestButton() const { return m_forestButton; }
    CoinAmount* balance() const { return m_balance; }
    /// The open forest sheet, or null.
    QDialog* forestSheet() const { return m_forest; }

    /// Opens the forest sheet, window-modal, unless it is open already.
    void openForest();

    /// The page's Tab stops in the order Tab visits them: the tab picker, the tab's content top to bottom, then
    /// "Your Forest". Each of the picker's buttons counts, though Tab stops only at the current one.
    QList<QWidget*> tabStops() const;

private:
    void showTab();
    void orderTabs();
    void refreshBalance();

    FocusContext m_context;
    Tab m_tab;
    PageHeader* m_header;
    SegmentedControl* m_picker;
    QVBoxLayout* m_layout;
    QPointer<QWidget> m_content;
    QPointer<QToolButton> m_forestButton;
    QPointer<CoinAmount> m_balance;
    QPointer<QDialog> m_forest;
};

QString toString(FocusView::Tab tab);
template<>
std::optional<FocusView::Tab> fromString<FocusView::Tab>(QStringView raw);

} // namespace wren
