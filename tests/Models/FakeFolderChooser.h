#pragma once

#include "Models/FolderChooser.h"

#include <QList>

namespace wren::test {

/// A folder chooser that answers with a set folder (or cancels) and records every request.
class FakeFolderChooser final : public FolderChooser
{
public:
    explicit FakeFolderChooser(std::optional<QString> answer = std::nullopt) : m_answer(std::move(answer)) {}

    std::optional<QString> chooseFolder(const Request& request) override;

    void setAnswer(std::optional<QString> answer) { m_answer = std::move(answer); }
    const QList<Request>& requests() const { return m_requests; }

private:
    std::optional<QString> m_answer;
    QList<Request> m_requests;
};

} // namespace wren::test
