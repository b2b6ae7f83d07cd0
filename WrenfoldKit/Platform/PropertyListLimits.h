#pragma once

#include <QByteArray>

/// A cheap look at property-list bytes before libplist builds a tree of them: its parsers and its free recurse
/// once per level, so a file nested tens of thousands of levels deep overflows the stack, and a binary file
/// whose objects refer to one object many times is copied out into a tree of billions of nodes. Nothing here
/// recurses or allocates per level beyond the limit.
namespace wren::PropertyListLimits {

/// Values nested deeper than this are refused (the root is level 0, its elements level 1).
inline constexpr int maximumDepth = 256;
/// Nodes of the tree a binary file unfolds into (every key and value counts, shared objects once per use).
inline constexpr qint64 maximumNodes = qint64(1) << 20;

/// Whether libplist may be given `bytes`: a binary list ("bplist" first) whose object table is sound, holds no
/// cycle and unfolds within both limits; any other bytes (read as XML) whose elements nest at most
/// `maximumDepth` + 2 deep (the "plist" element and a value's own element come on top of the containers).
bool allows(const QByteArray& bytes);

} // namespace wren::PropertyListLimits
