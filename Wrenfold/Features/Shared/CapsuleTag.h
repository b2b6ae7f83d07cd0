#pragma once

#include <QRectF>
#include <QString>
#include <QWidget>

class QPainter;

namespace wren {

/// Fills `rect` with the capsule of a small tag: the palette's quaternary text colour, fully rounded ends.
void paintCapsuleTagBackground(QPainter& painter, const QRectF& rect, const QPalette& palette);

/// A short plain label on a faint capsule ("Looks like lectures"): caption 2, 5 px of space left and right and
/// 1 px above and below. The text is drawn, never interpreted as markup.
class CapsuleTag final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int horizontalPadding = 5;
    static constexpr int verticalPadding = 1;

    explicit CapsuleTag(const QString& text, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
};

} // namespace wren
