#pragma once

#include <QCheckBox>

namespace wren {

/// A checkbox that only ever shows its model's value. A click does not tick it: it asks through `requested`
/// with the value the student wants, and the owner sets the value again once the model has it. So a change
/// shows when the model observes it, and a write that failed leaves the stored value on screen.
class ModelCheckBox final : public QCheckBox
{
    Q_OBJECT

public:
    explicit ModelCheckBox(const QString& text, QWidget* parent = nullptr);

    /// Shows the model's value without asking for anything.
    void showValue(bool checked) { setChecked(checked); }

Q_SIGNALS:
    /// The student clicked (or pressed Space) and wants `checked`.
    void requested(bool checked);

protected:
    void nextCheckState() override;
};

} // namespace wren
