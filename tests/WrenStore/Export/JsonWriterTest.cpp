/*
 * Holds JsonWriter to the exact bytes of QJsonDocument's indented output. One test hands it a
 * whole object, the other streams the same kind of content entry by entry; both compare the result
 * with what Qt writes for an equal document.
 */
#include "support/WrenTest.h"

#include "WrenStore/Export/JsonWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <limits>

using namespace wren;

namespace {

// The reference side: Qt itself decides on indentation, escapes and number format, so no expected
// text is spelled out here.
QByteArray qtBytes(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

QByteArray writerBytes(const QJsonObject& object)
{
    JsonWriter writer;
    writer.value(object);
    return writer.take();
}

// The writer must give Qt's own bytes for every value a record can hold, odd ones included.
TEST(JsonWriterTest, WritesQtsIndentedBytes)
{
    // JSON has no literal for either value, so the writer must follow what Qt puts in their place.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The two qint64 limits lie beyond 2^53, so they would lose digits if the writer took them
    // through a double. The unpaired surrogates have no valid UTF-8 form, and the writer has to
    // treat them as Qt does.
    const QJsonObject object{
        {QStringLiteral("plain"), QStringLiteral("completed")},
        {QStringLiteral("escapes"), QStringLiteral("quote \" back \\ slash / tab\t cr\r lf\n bell\x07 del\x7f")},
        {QStringLiteral("unicode"), QStringLiteral("Maße · 日本 😀")},
        {QStringLiteral("lone surrogates"), QString(QString(QChar(0xd800)) + QChar(u'x') + QChar(0xdc00))},
        {QStringLiteral("kéy \"quoted\""), true},
        {QStringLiteral("empty"), QString()},
        {QStringLiteral("false"), false},
        {QStringLiteral("null"), QJsonValue()},
        {QStringLiteral("integers"),
         QJsonArray{qint64(0), qint64(-100), std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()}},
        {QStringLiteral("doubles"), QJsonArray{0.0, -0.0, 1500.0, 1e6, 1e21, 0.1, -2.5e-7, 1.0 / 3.0, 1e300, nan, inf}},
        {QStringLiteral("nested"), QJsonObject{{QStringLiteral("list"), QJsonArray{QJsonObject(), QJsonArray()}},
                                               {QStringLiteral("b"), QJsonObject{{QStringLiteral("a"), 1}}}}},
        {QStringLiteral("emptyList"), QJsonArray()},
        {QStringLiteral("emptyObject"), QJsonObject()},
    };
    EXPECT_EQ(writerBytes(object), qtBytes(object));
    EXPECT_EQ(writerBytes(QJsonObject()), qtBytes(QJsonObject()));
}

TEST(JsonWriterTest, StreamedEntriesMatchTheDocument)
{
    JsonWriter writer;
    writer.beginObject();
    // Inside an object each value needs its key first; inside the array entries follow one another
    // without keys.
    writer.key(QLatin1StringView("a"));
    writer.beginArray();
    writer.text(u"x\"y");
    writer.value(QJsonObject{{QStringLiteral("k"), 2.5}});
    writer.endArray();
    writer.key(QLatin1StringView("b"));
    writer.beginArray();
    writer.endArray();
    writer.key(QStringView(u"ü"));
    writer.text(u"");
    writer.endObject();

    // QJsonObject keeps its keys sorted, while the writer emits them in the order of the calls.
    // The streamed keys therefore have to come in sorted order, a, b, ü, for the bytes to match.
    const QJsonObject same{
        {QStringLiteral("a"), QJsonArray{QStringLiteral("x\"y"), QJsonObject{{QStringLiteral("k"), 2.5}}}},
        {QStringLiteral("b"), QJsonArray()},
        {QStringLiteral("ü"), QString()}};
    EXPECT_EQ(writer.take(), qtBytes(same));
}

} // namespace
