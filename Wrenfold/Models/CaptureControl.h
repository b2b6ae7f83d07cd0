#pragma once

#include "Platform/HeldKeys.h"

#include <QObject>

class QWidget;

namespace wren {

/// The quick capture as the app model holds it: the global hot key toggles it and the tray shows it. The process
/// root makes the real one (the capture feature's controller) through `ModelServices::makeCapture`.
class CaptureControl : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~CaptureControl() override = default;

    /// Shows the box under the pointer with the keys in it.
    virtual void show() = 0;
    /// Hides a visible box, shows it otherwise.
    virtual void toggle() = 0;
    /// The hot key was pressed; its `toggle` follows in a later turn of the event loop. Called in the order of the
    /// keys, before the keys typed after it reach the box.
    virtual void notePress() {}
    /// Right after the hot key's `toggle`: the keys typed after the press, which the desktop holds back. Kept held
    /// while the box has just opened and has not the keyboard focus yet, so that they reach it rather than the
    /// window it opened over; let through at once otherwise.
    virtual void holdKeysForTheBox(HeldKeys keys) { keys.letThrough(); }
    /// The box; absent until it is first shown.
    virtual QWidget* panel() const = 0;
};

} // namespace wren
