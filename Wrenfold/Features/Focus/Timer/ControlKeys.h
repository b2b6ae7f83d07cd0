#pragma once

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace wren {

/// The keys a focused control keeps for itself: Space presses a button, moves through a list or types a
/// space; Return and Enter press a button marked with `pressOnReturn`. A page's own key on the same key (Space to
/// pause, Return to plant) waits for them.
namespace ControlKeys {

/// Makes Return and Enter press `button` while it has the keyboard, as Space does. The button keeps the mark
/// for its life.
void pressOnReturn(QAbstractButton& button);

/// Whether `widget`, holding the keyboard, acts on `key` (pressed with no modifier but the keypad's) itself.
bool takes(const QWidget* widget, const QKeyEvent& key);

} // namespace ControlKeys

} // namespace wren
