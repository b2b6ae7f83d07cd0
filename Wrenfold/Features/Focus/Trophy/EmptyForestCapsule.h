#pragma once

#include <QWidget>

namespace wren {

/// "Finish a 20-minute session to plant your first tree" on a capsule of the window's material, shown over an
/// empty forest. Mouse-transparent.
class EmptyForestCapsule final : public QWidget
{
    Q_OBJECT

public:
    explicit EmptyForestCapsule(QWidget* parent = nullptr);

    QString text() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
};

} // namespace wren
