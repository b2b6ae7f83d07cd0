/*
 * Small builders shared by the set-up pages. Text colours are handed to the shared
 * `AppliedTextColors` as functions or variants of the palette, not set once as fixed values.
 */
#include "Features/Setup/SetupStyle.h"

#include "Features/Shared/AppliedTextColors.h"
#include "Features/Shared/UiColor.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace wren::SetupStyle {

QLabel* label(const QString& text, TextStyle style, bool wraps)
{
    auto* label = new QLabel(text);
    // Without this, QLabel would guess the format, and a text containing tags would be drawn as
    // markup instead of as typed.
    label->setTextFormat(Qt::PlainText);
    style.apply(*label);
    label->setWordWrap(wraps);
    return label;
}

void makeSecondary(QWidget& widget)
{
    AppliedTextColors::shared().keep(widget, UiColor::secondary);
}

void tint(QWidget& widget, const ThemeColor& color)
{
    AppliedTextColors::shared().keep(widget, AppliedTextColors::variant(color));
}

QGridLayout* scrollingList(QVBoxLayout& list, int spacing, QWidget& empty)
{
    auto* listContent = new QWidget;
    listContent->setLayout(&list);
    list.setContentsMargins(0, 0, 0, 0);
    list.setSpacing(spacing);
    // Rows added later must be inserted before this stretch, or they land below the empty space.
    list.addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    // No Tab stop of its own: Tab reaches the controls inside, and the page scrolls to each.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(listContent);
    auto* area = new QGridLayout;
    area->addWidget(scroll, 0, 0);
    // Both widgets share cell 0, 0, so showing or hiding `empty` never moves the list.
    area->addWidget(&empty, 0, 0, Qt::AlignCenter);
    return area;
}

} // namespace wren::SetupStyle
