#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

namespace wren {

/// One line of plain text that loses its end (or, by choice, its middle or start) to "…" when it does not fit;
/// the whole text is its tooltip then. Never interprets markup, so outside text (event titles, typed names,
/// paths) shows as typed.
class ElidedLabel final : public QWidget
{
    Q_OBJECT

public:
    explicit ElidedLabel(const QString& text = QString(), QWidget* parent = nullptr,
                         Qt::TextElideMode mode = Qt::ElideRight);

    QString text() const { return m_text; }
    void setText(const QString& text);
    /// The text as drawn at the current width.
    QString shownText() const;
    void setColor(const QColor& color);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateToolTip();
    /// The whole text's advance in the current font, measured once per text and font.
    qreal advance() const;
    void forgetMeasures();

    QString m_text;
    Qt::TextElideMode m_mode;
    std::optional<QColor> m_color;
    // Shaping a title is the label's largest cost, and a page's layout passes ask for it at every resize and
    // paint: the advance and the text shown at the last width are kept until the text or the font changes.
    mutable std::optional<qreal> m_advance;
    mutable int m_shownWidth = -1;
    mutable QString m_shown;
};

} // namespace wren
