#pragma once

#include "Platform/FileRevealer.h"

#include <QStringList>

namespace wren::test {

/// Records every path it is asked to reveal; can be told to fail.
class FakeFileRevealer final : public FileRevealer
{
public:
    /// Answers at once.
    void reveal(const QString& path, QObject*, Done done) override
    {
        m_revealed.append(path);
        if (done)
            done(m_failure);
    }

    void setFailure(std::optional<QString> failure) { m_failure = std::move(failure); }
    const QStringList& revealed() const { return m_revealed; }

private:
    QStringList m_revealed;
    std::optional<QString> m_failure;
};

} // namespace wren::test
