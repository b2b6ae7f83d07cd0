#include "Features/Shared/ModelCheckBox.h"

namespace wren {

ModelCheckBox::ModelCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent)
{
    // Runs after the (skipped) state change, so the box still shows the model's value here.
    connect(this, &QAbstractButton::clicked, this, [this] { Q_EMIT requested(!isChecked()); });
}

void ModelCheckBox::nextCheckState()
{
    // The model decides: the value changes only when the owner shows the stored one.
}

} // namespace wren
