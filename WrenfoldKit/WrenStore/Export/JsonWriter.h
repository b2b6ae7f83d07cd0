#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QStringView>

namespace wren {

/// JSON text byte for byte as QJsonDocument::Indented writes it (four-space indents, `"key": value`, the same
/// number and string forms), streamed into one buffer: building a whole document tree first costs an export of
/// many records several times the writing itself.
class JsonWriter
{
public:
    explicit JsonWriter(qsizetype capacity = 0);

    /// An object's keys must come in code-point order, as QJsonObject keeps them.
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    /// A name of the program's own: plain ASCII that needs no escaping.
    void key(QLatin1StringView name);
    void key(QStringView name);
    /// Any value, objects and arrays included.
    void value(const QJsonValue& value);
    /// A string value, as value(QJsonValue(text)) writes it without making the QJsonValue.
    void text(QStringView text);

    /// The text written, with the line end QJsonDocument puts after the outermost value.
    QByteArray take();

private:
    void entry();
    void indent();
    void quoted(QStringView text);

    QByteArray m_out;
    int m_depth = 0;
    bool m_first = true;     ///< no entry yet in the innermost open object or array
    bool m_afterKey = false; ///< a key was written and its value is next
};

} // namespace wren
