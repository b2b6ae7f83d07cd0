#pragma once

namespace wren {

/// What a back-end that must first ask the desktop has learnt so far.
enum class BackendAnswer {
    /// The question is still out (the compositor's globals, a first D-Bus call).
    asking,
    /// The desktop offers what the back-end needs.
    works,
    /// The desktop lacks it, refused it, or has gone away since.
    refused,
};

} // namespace wren
