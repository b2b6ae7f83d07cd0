#pragma once

class QString;
class QWidget;

namespace wren::AccessibleDescription {

/// Makes `description` the widget's accessible description, but only where it differs: every setting is told to
/// the reader, and callers run on each keystroke or status change.
void set(QWidget& widget, const QString& description);

} // namespace wren::AccessibleDescription
