#pragma once

#include "Platform/AudioOutputSource.h"

namespace wren::test {

/// A default output the test names and switches.
class FakeAudioOutputSource final : public AudioOutputSource
{
public:
    QString defaultOutputId() const override { return id; }
    QString defaultOutputDescription() const override { return description; }

    void switchTo(const QString& newId, const QString& newDescription = {})
    {
        id = newId;
        description = newDescription;
        Q_EMIT changed();
    }

    QString id;
    QString description;
};

} // namespace wren::test
