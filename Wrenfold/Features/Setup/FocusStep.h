#pragma once

#include <QWidget>

class QHBoxLayout;

namespace wren {

class CoinAmount;
class PlantThumbnail;

/// The focus page: a still, grown oak beside three points on how the timer works and the coins to start with.
class FocusStep final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int treeFrame = 120;

    explicit FocusStep(qint64 balance, QWidget* parent = nullptr);

    /// The coins shown; the sheet passes the wallet again when sessions or purchases change.
    void setBalance(qint64 balance);
    CoinAmount* coins() const { return m_coins; }
    PlantThumbnail* tree() const { return m_tree; }

private:
    CoinAmount* m_coins;
    PlantThumbnail* m_tree;
};

} // namespace wren
