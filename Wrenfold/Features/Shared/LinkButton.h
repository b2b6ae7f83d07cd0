#pragma once

#include <QAbstractButton>
#include <QString>

namespace wren {

/// A button that reads like a link: its text in the palette's link colour, no frame, a pointing-hand cursor, underlined
/// while hovered. It takes focus by the keyboard and clicks on Space like any button.
class LinkButton final : public QAbstractButton
{
    Q_OBJECT

public:
    explicit LinkButton(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool m_hovered = false;
};

} // namespace wren
