#pragma once

#include <QUrl>

namespace wren {

/// Hands a link (a prepared mail, a web page) to the desktop's handler for its scheme. Main thread only.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;

    /// Asks the desktop to open `url`; false when it refused. A true answer only means the request went out:
    /// the desktop's opener may still find no handler.
    virtual bool open(const QUrl& url) = 0;
    /// Whether the desktop names a handler for `url`'s scheme, so that `open` can reach someone.
    virtual bool canOpen(const QUrl& url) const = 0;
};

} // namespace wren
