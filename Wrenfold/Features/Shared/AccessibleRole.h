#pragma once

#include <QAccessible>

class QWidget;

namespace wren {

/// The role a screen reader is given for a widget whose class says nothing about it: a panel drawn as a plain
/// widget that is a dialog, a painted line of text, a banner that is an alert. Set before the widget is first
/// shown to the reader (in its constructor); the widget's name and description stay its own.
namespace AccessibleRole {

/// Whether the reader also walks into the widget's children, hears the widget as one element, or hears only
/// the child widgets given a name of their own (rows whose name already says what their sibling cells show).
enum class Children { shown, hidden, namedOnly };

void set(QWidget& widget, QAccessible::Role role, Children children = Children::shown);

} // namespace AccessibleRole

} // namespace wren
