#pragma once

#include <QtGlobal>

namespace wren {

/// A span of UTF-16 code units in a QString.
struct TextRange
{
    qsizetype start = 0;
    qsizetype length = 0;

    qsizetype end() const { return start + length; }
    bool operator==(const TextRange&) const = default;
};

} // namespace wren
