/*
 * Streams JSON into one byte buffer, keeping a depth and two flags instead of a tree. Each key or
 * value first goes through `entry`, which decides from that state whether a comma, line break and
 * indent are due. Callers must match each begin with its end and follow each key with one value.
 * `take` moves the buffer out, so a writer serves for one document.
 */
#include "WrenStore/Export/JsonWriter.h"

#include <QCborValue>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>

namespace wren {

JsonWriter::JsonWriter(qsizetype capacity)
{
    m_out.reserve(capacity);
}

void JsonWriter::beginObject()
{
    entry();
    m_out += "{\n";
    ++m_depth;
    m_first = true;
}

void JsonWriter::endObject()
{
    // The opening brace already brought a line break, so an empty object adds none and its closing
    // brace stands on the next line.
    if (!m_first)
        m_out += '\n';
    --m_depth;
    indent();
    m_out += '}';
    m_first = false;
}

void JsonWriter::beginArray()
{
    entry();
    m_out += "[\n";
    ++m_depth;
    m_first = true;
}

void JsonWriter::endArray()
{
    if (!m_first)
        m_out += '\n';
    --m_depth;
    indent();
    m_out += ']';
    m_first = false;
}

void JsonWriter::key(QLatin1StringView name)
{
    entry();
    m_out += '"';
    m_out += QByteArrayView(name.data(), name.size());
    m_out += "\": ";
    m_afterKey = true;
}

void JsonWriter::key(QStringView name)
{
    entry();
    quoted(name);
    m_out += ": ";
    m_afterKey = true;
}

void JsonWriter::value(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Object: {
        beginObject();
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            key(it.key());
            this->value(it.value());
        }
        endObject();
        return;
    }
    case QJsonValue::Array:
        beginArray();
        for (const QJsonValue& element : value.toArray())
            this->value(element);
        endArray();
        return;
    default:
        break;
    }

    // Only scalars get here; objects and arrays made their entry in beginObject or beginArray.
    entry();
    switch (value.type()) {
    case QJsonValue::Bool:
        m_out += value.toBool() ? "true" : "false";
        break;
    // Integers skip the conversion to double, so those beyond 2^53 keep all their digits. JSON has
    // no infinity or NaN, hence null.
    case QJsonValue::Double:
        // Qt keeps whole numbers given as integers apart from doubles and writes each its own way.
        if (const QCborValue stored = QCborValue::fromJsonValue(value); stored.isInteger())
            m_out += QByteArray::number(stored.toInteger());
        else if (const double number = stored.toDouble(); std::isfinite(number))
            m_out += QByteArray::number(number, 'g', QLocale::FloatingPointShortest);
        else
            m_out += "null";
        break;
    case QJsonValue::String:
        quoted(value.toString());
        break;
    default:
        m_out += "null";
        break;
    }
}

void JsonWriter::text(QStringView text)
{
    entry();
    quoted(text);
}

QByteArray JsonWriter::take()
{
    m_out += '\n';
    return std::move(m_out);
}

void JsonWriter::entry()
{
    // The value belongs on its key's line, and the key has already written the comma and indent.
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_depth == 0)
        return;
    if (!m_first)
        m_out += ",\n";
    m_first = false;
    indent();
}

void JsonWriter::indent()
{
    static constexpr char spaces[] = "                                ";
    constexpr qsizetype chunk = sizeof(spaces) - 1;
    // Appended in pieces no longer than the literal, so its length sets no limit on the depth.
    for (qsizetype left = 4 * m_depth; left > 0; left -= chunk)
        m_out.append(spaces, std::min(left, chunk));
}

void JsonWriter::quoted(QStringView text)
{
    const bool plain = std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() >= 0x20 && c.unicode() < 0x80 && c != u'"' && c != u'\\';
    });
    if (!plain) {
        // Escapes, UTF-8 and unpaired surrogates are rare here: Qt writes them, so they come out as its own.
        const QByteArray escaped = QJsonDocument(QJsonArray{text.toString()}).toJson(QJsonDocument::Compact);
        // Compact output is `["text"]`; dropping the first and last byte leaves the quoted string.
        m_out += QByteArrayView(escaped).sliced(1, escaped.size() - 2);
        return;
    }
    // Up to 254 characters plus two quotes fit without a heap allocation.
    QVarLengthArray<char, 256> plainText(text.size() + 2);
    char* out = plainText.data();
    *out++ = '"';
    for (const QChar c : text)
        *out++ = static_cast<char>(c.unicode());
    *out = '"';
    m_out.append(plainText.data(), plainText.size());
}

} // namespace wren
