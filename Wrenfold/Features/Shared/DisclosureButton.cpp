#include "Features/Shared/DisclosureButton.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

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

void DisclosureButton::paintEvent(QPaintEvent*)
{
    // Open or closed shows in the arrow alone: a checked tool button would otherwise stay drawn pressed in.
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.state &= ~QStyle::State_On;
    if (!isDown()) {
        option.state &= ~QStyle::State_Sunken;
        option.state |= QStyle::State_Raised;
    }
    QStylePainter painter(this);
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}

} // namespace wren
