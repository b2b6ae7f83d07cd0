#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QGridLayout;
class QHBoxLayout;
class QLabel;

namespace wren {

/// A page's toolbar: its title (title 3 semibold) leading, a principal item (a picker) centred on the page and
/// the page's actions trailing, over a hairline. Every page but Home has one. In a window too narrow for all three
/// in one row, the principal item takes a second row of its own.
class PageHeader final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int horizontalMargin = 16;
    static constexpr int verticalMargin = 8;
    static constexpr int actionSpacing = 8;

    explicit PageHeader(const QString& title, QWidget* parent = nullptr);

    QString title() const;
    void setTitle(const QString& title);
    QLabel* titleLabel() const { return m_title; }

    /// Takes `item` (null for none), deleting the one it replaces.
    void setPrincipal(QWidget* item);
    QWidget* principal() const { return m_principal; }

    /// Appends `item` to the trailing actions and takes it.
    void addTrailing(QWidget* item);
    /// Deletes every trailing action.
    void clearTrailing();
    QList<QWidget*> trailing() const;

    /// The width the title, the principal item and the actions need side by side.
    int oneRowWidth() const;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    /// Gives the leading and trailing columns the same minimum width, so the principal item stays on the centre
    /// line however wide the title and the actions are.
    void balanceColumns();
    /// Puts the principal item beside the title and the actions where the width allows, else on a row below.
    void placePrincipal();

    QGridLayout* m_grid;
    QLabel* m_title;
    QPointer<QWidget> m_principal;
    QWidget* m_trailingBox;
    QHBoxLayout* m_trailing;
};

} // namespace wren
