#pragma once

#include <functional>

class QAccessibleEvent;

namespace wren {

/// Where our own accessibility events go out to a screen reader (besides those Qt sends itself), so that tests,
/// which run without a reader, can hear them.
namespace ReaderBus {

/// Whether anyone listens: a screen reader, or a test's listener.
bool isListening();

/// Sends `event` to the desktop's reader (when one runs) and to the test's listener.
void tell(QAccessibleEvent& event);

/// Has `listener` hear every event told from now on, or nobody with an empty one. For tests.
void setListener(std::function<void(QAccessibleEvent&)> listener);

} // namespace ReaderBus

} // namespace wren
