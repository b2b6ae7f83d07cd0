#pragma once

#include <QLineEdit>

namespace wren {

/// A text field that keeps Return and Enter to itself: it emits `submitted()` and accepts the key, so the key never
/// reaches a dialog's default button as well (a plain `QLineEdit` lets it through).
class SubmitLineEdit final : public QLineEdit
{
    Q_OBJECT

public:
    explicit SubmitLineEdit(QWidget* parent = nullptr);

Q_SIGNALS:
    void submitted();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace wren
