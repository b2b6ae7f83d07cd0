#include "Features/Shared/DisclosureButton.h"

namespace wren {

DisclosureButton::DisclosureButton(const QString& title, QWidget* parent) : QToolButton(parent)
{
    setText(title);
    setCheckable(true);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(this, &QToolButton::toggled, this, &DisclosureButton::updateArrow);
    updateArrow();
}

void DisclosureButton::updateArrow()
{
    setArrowType(isChecked() ? Qt::DownArrow : Qt::RightArrow);
}

} // namespace wren
