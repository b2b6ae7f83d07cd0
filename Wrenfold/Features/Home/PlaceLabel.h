#pragma once

#include <QWidget>

namespace wren {

class ElidedLabel;

/// A place: the "mappin" symbol before its text, on one line, in the surrounding font and the secondary colour.
class PlaceLabel final : public QWidget
{
    Q_OBJECT

public:
    explicit PlaceLabel(const QString& text, QWidget* parent = nullptr);

    QString text() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    ElidedLabel* m_text;
};

} // namespace wren
