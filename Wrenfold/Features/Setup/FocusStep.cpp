/*
 * Builds the whole focus page once, in the constructor, from fixed texts, a plant drawing and the
 * coin amount passed in. After that only the coin amount changes, through `setBalance`, so a new
 * balance never rebuilds the page or moves the keyboard.
 */
#include "Features/Setup/FocusStep.h"

#include "Features/Focus/Coins/CoinAmount.h"
#include "Features/Home/PlantThumbnail.h"
#include "Features/Setup/SetupStyle.h"
#include "Features/Setup/SetupSymbol.h"
#include "Features/Setup/StepHeader.h"
#include "Features/Shared/UiColor.h"
#include "WrenCore/Focus/TreeStage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace wren {

namespace {

/// One point of the page: the symbol in the accent colour, the text wrapping beside it.
QWidget* focusPoint(const QString& symbol, const QString& text)
{
    // The point is returned without a parent; the caller hands it over by adding it to a layout.
    auto* point = new QWidget;
    auto* layout = new QHBoxLayout(point);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    // The symbol follows the body font rather than a fixed size: a nominal 15 pixels gives 15 ×
    // 1.4 = 21.
    const int size = qRound(TextStyle(TextStyle::body).nominalPixels() * 1.4);
    // Top alignment keeps the symbol level with the first line when the text wraps. The colour is
    // passed as a function, not a value, so the symbol can ask for it again when the palette
    // changes.
    layout->addWidget(new SetupSymbol(symbol, size, &UiColor::accent), 0, Qt::AlignTop);
    layout->addWidget(SetupStyle::label(text, TextStyle::body, true), 1);
    return point;
}

} // namespace

FocusStep::FocusStep(qint64 balance, QWidget* parent)
    : QWidget(parent), m_coins(new CoinAmount(balance, false, 16, TextStyle(TextStyle::callout, QFont::DemiBold))),
      m_tree(new PlantThumbnail(treeFrame, 0.55))
{
    setObjectName(QStringLiteral("focusStep"));
    m_coins->setColor(CoinAmount::gold());
    // A still, fully grown oak.
    m_tree->setPlant(TreeSpecies::oak, TreeStage(TreeStage::grown).representativeProgress());

    auto* points = new QVBoxLayout;
    points->setSpacing(10);
    points->addWidget(focusPoint(
        QStringLiteral("checkmark.app"),
        QStringLiteral("Stay in your study apps. Switch to anything else and you have 10 seconds to come back, or the "
                       "tree dies. Change the list in Settings › Allowed Apps.")));
    points->addWidget(focusPoint(
        QStringLiteral("globe"),
        QStringLiteral("Distracting websites like YouTube and Instagram count as leaving too. Wrenfold reads your "
                       "browser's address through the desktop's accessibility support, so keep it on.")));
    points->addWidget(focusPoint(QStringLiteral("moon.zzz"),
                                 QStringLiteral("Step away from the computer and the timer pauses by itself.")));
    auto* coinLine = new QHBoxLayout;
    coinLine->setSpacing(8);
    coinLine->addWidget(m_coins);
    coinLine->addWidget(SetupStyle::label(
        QStringLiteral("to start with: buy your first tree. Every focused minute earns a coin."), TextStyle::body,
        true), 1);
    points->addLayout(coinLine);

    // The tree keeps its own width at the top of the row, and the points take all the width that
    // is left, which decides where their texts wrap.
    auto* row = new QHBoxLayout;
    row->setSpacing(20);
    row->addWidget(m_tree, 0, Qt::AlignTop);
    row->addLayout(points, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(new StepHeader(
        QStringLiteral("Focus and grow"),
        QStringLiteral("Plant a tree, pick a course and a length, and it grows while you study.")));
    // Until here the tree, the points and the coins sit in layouts that belong to no widget.
    // Joining the row to the page's layout makes the page their parent, so it shows and deletes
    // them.
    layout->addLayout(row);
    // Spare height collects below the content instead of spreading the header and the points
    // apart.
    layout->addStretch(1);
}

void FocusStep::setBalance(qint64 balance)
{
    m_coins->setAmount(balance);
}

} // namespace wren
