/*
 * Puts a width-capped widget between two stretches and returns its layout.
 */
#include "Features/Shared/CentredColumn.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

namespace wren {

QVBoxLayout* centredColumn(QWidget& canvas, int maximumWidth)
{
    auto* centring = new QHBoxLayout(&canvas);
    centring->setContentsMargins(0, 0, 0, 0);
    auto* columnWidget = new QWidget(&canvas);
    columnWidget->setMaximumWidth(maximumWidth);
    // Factor 0 lets the column grow first; at 1000 px with a 600 maximum, each side gets 200.
    centring->addStretch(0);
    centring->addWidget(columnWidget, 1);
    centring->addStretch(0);
    return new QVBoxLayout(columnWidget);
}

} // namespace wren
