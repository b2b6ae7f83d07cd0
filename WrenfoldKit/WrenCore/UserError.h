#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace wren {

/// Base of every error whose message is shown to the user as it stands.
class UserError : public std::exception
{
public:
    explicit UserError(QString message = {}) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}

    virtual QString message() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

protected:
    /// For subclasses that compute their message after construction.
    void setMessage(QString message)
    {
        m_message = std::move(message);
        m_utf8 = m_message.toUtf8();
    }

private:
    QString m_message;
    QByteArray m_utf8;
};

} // namespace wren
