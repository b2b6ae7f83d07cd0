#pragma once

#include <QByteArray>

#include <cstddef>

namespace wren {

/// Hands iCalendar text to libical's parser line by line (`next` is its line generator). libical's own line
/// reader for strings looks for the next line end from where it stands for every 80 bytes it hands over, so a
/// long unfolded line took time growing with its square (10 MB: 20 s). This one looks no further than the bytes
/// it hands over. Line ends as libical reads them: LF, else CR where the text has no LF left. The text must
/// outlive the source.
class IcsLineSource
{
public:
    explicit IcsLineSource(const QByteArray& text);

    /// libical's line generator: up to `size - 1` bytes of the text, to and with the next line end, into `out`;
    /// null at the end. `data` is the source.
    static char* next(char* out, std::size_t size, void* data);

    /// The bytes looked at so far, the search for the last line ends included: the work reading took, which
    /// grows with the text's length, however long its lines.
    qint64 bytesLookedAt() const { return m_bytesLookedAt; }

private:
    const char* m_position;
    const char* m_end;
    const char* m_lastLineFeed = nullptr;       // past every LF when there is none
    const char* m_lastCarriageReturn = nullptr; // likewise
    qint64 m_bytesLookedAt = 0;
};

} // namespace wren
