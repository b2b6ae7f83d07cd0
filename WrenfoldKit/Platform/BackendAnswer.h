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

/// What a chain of back-ends answers: it works once one is chosen; while any candidate still asks, it asks.
template <typename Candidates>
BackendAnswer chainAnswer(bool chosen, const Candidates& candidates)
{
    if (chosen)
        return BackendAnswer::works;
    for (const auto& candidate : candidates) {
        if (candidate->answer() == BackendAnswer::asking)
            return BackendAnswer::asking;
    }
    return BackendAnswer::refused;
}

} // namespace wren
