#pragma once

#include "Platform/UrlOpener.h"

#include <QList>

namespace wren::test {

/// Records the links it is asked to open; says whether a handler exists and whether opening works as told.
class FakeUrlOpener final : public UrlOpener
{
public:
    bool open(const QUrl& url) override
    {
        opened.append(url);
        return opens;
    }
    bool canOpen(const QUrl&) const override { return hasHandler; }

    QList<QUrl> opened;
    bool hasHandler = true;
    bool opens = true;
};

} // namespace wren::test
