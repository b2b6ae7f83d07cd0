#pragma once

#include <QPointer>
#include <QWidget>

namespace wren {

/// Two views side by side, vertically centred with 12 px between them, when both fit at their size hints;
/// otherwise stacked, each centred, with 10 px between them. A hidden view takes no room. The row's height
/// follows its width, so the layout it sits in asks it again when the width changes.
class FitRow final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int rowSpacing = 12;
    static constexpr int stackSpacing = 10;

    /// Takes both views as children; either may be null.
    FitRow(QWidget* first, QWidget* second, QWidget* parent = nullptr);

    QWidget* first() const { return m_first; }
    QWidget* second() const { return m_second; }

    /// The width both views need side by side.
    int fitWidth() const;
    /// Whether the views stand side by side at `width`.
    bool fitsSideBySide(int width) const;
    /// Whether they stand side by side now.
    bool isSideBySide() const { return fitsSideBySide(width()); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    /// The shown views, in order.
    QList<QWidget*> shown() const;
    void place();

    QPointer<QWidget> m_first;
    QPointer<QWidget> m_second;
};

} // namespace wren
