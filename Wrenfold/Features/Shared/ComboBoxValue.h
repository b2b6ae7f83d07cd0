#pragma once

class QComboBox;

namespace wren {

/// Has a screen reader speak a (non-editable) combo box's value. The desktop's reader takes a combo box's value
/// from its text or from its selected list child, neither of which Qt gives it here, so it spoke only the label
/// and "combo box". Exposed this way, the box is one element named by its label whose text is the shown choice,
/// and a choice changed from the keyboard (Up, Down, a letter) is told as a notice: the value-change event Qt
/// sends for a focused box is not spoken either.
namespace ComboBoxValue {

/// Exposes `box` so; call once, before the box is first shown to a reader.
void expose(QComboBox& box);

} // namespace ComboBoxValue

} // namespace wren
