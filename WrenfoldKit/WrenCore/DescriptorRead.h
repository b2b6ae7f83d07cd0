#pragma once

#include <QByteArray>

namespace wren {

/// What an open file descriptor held from where it was to its end, read with no more than a limit kept.
struct DescriptorRead
{
    QByteArray bytes;      // empty when the read failed or ran past the limit
    int error = 0;         // errno of a failed read; 0 otherwise
    bool tooLarge = false; // more than the limit: also a file that grew while it was read

    /// Reads `fd` to its end, taking an interrupted read up again. `expectedSize` (the size the file had when it was
    /// opened) only spares the buffer its growing.
    static DescriptorRead of(int fd, qint64 maxSize, qint64 expectedSize = 0);
};

} // namespace wren
