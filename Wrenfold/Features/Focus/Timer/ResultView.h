#pragma once

#include "Features/Focus/FocusContext.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace wren {

class ArtEnvironment;
class CoinsEarnedRow;
class ContentStack;
class Garden;
class GardenContent;
class TreeAnimator;

/// The timer tab once a session has ended: the plant as the session left it (grown with a celebration, or dead
/// with falling leaves), the title, one detail line, the coins it earned popping in after half a second, and
/// "Done" or "Try Again" (also Return and Enter), which go back to the set-up with the selections kept. It shows
/// the state it finds when it is made.
class ResultView final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int spacing = 16;
    static constexpr double plantScale = 0.95;
    /// How far the falling leaves' colour moves from the species' mid colour toward gray.
    static constexpr double leafGrayFraction = 0.6;

    /// `context` and `art` (the phase's environment) outlive the view.
    ResultView(const FocusContext& context, ArtEnvironment& art, QWidget* parent = nullptr);
    ~ResultView() override;

    Garden& garden() const { return *m_garden; }
    ContentStack& content() const { return *m_stack; }
    TreeAnimator& plant() const { return *m_plant; }
    /// The falling leaves or the celebration burst; null for the elder.
    GardenContent* effect() const { return m_effect; }
    QLabel& titleLabel() const { return *m_title; }
    QLabel& detailLabel() const { return *m_detail; }
    /// Null when the session earned no coin.
    CoinsEarnedRow* coinsRow() const { return m_coins; }
    QPushButton& doneButton() const { return *m_done; }

    /// What the button and Return do: back to the set-up.
    void dismiss();

protected:
    void changeEvent(QEvent* event) override;

private:
    void refreshColors();

    FocusContext m_context;
    Garden* m_garden;
    ContentStack* m_stack;
    TreeAnimator* m_plant;
    GardenContent* m_effect = nullptr;
    QLabel* m_title;
    QLabel* m_detail;
    CoinsEarnedRow* m_coins = nullptr;
    QPushButton* m_done;
};

} // namespace wren
