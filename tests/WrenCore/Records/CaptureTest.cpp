/*
 * Checks the JSON form of Capture, the source identifier derived from its id, and its equality.
 * Tests copy sampleCapture(), which has neither item nor kind, and set those optionals where
 * needed. Records then go through toJson() and fromJson(), or through throughJsonText() for the
 * text form, and are compared with the value they started from.
 */
#include "support/WrenTest.h"

#include "RecordTestSupport.h"

#include "WrenCore/Capture.h"

using namespace wren;
using namespace wren::test::records;

namespace {

const QUuid captureId = QUuid::fromString(QStringLiteral("{9e8d7c6b-5a4f-4e3d-9c2b-1a0f9e8d7c6b}"));
const QUuid itemId = QUuid::fromString(QStringLiteral("{6f1c2a3b-4d5e-4f60-8a7b-9c0d1e2f3a4b}"));

Capture sampleCapture()
{
    return Capture{captureId, QStringLiteral("essay draft by friday"),
                   test::utc(QStringLiteral("2026-03-03 13:05:09")), std::nullopt, std::nullopt};
}

} // namespace

TEST(CaptureRecord, SourceIdIsCapturePrefixAndUpperCaseId)
{
    const Capture capture = sampleCapture();
    EXPECT_EQ(capture.sourceID(), QStringLiteral("capture/9E8D7C6B-5A4F-4E3D-9C2B-1A0F9E8D7C6B"));
    // The prefix "capture/" has 8 characters and an id without braces has 36, which makes 44. The
    // mid(8) below skips the same 8 characters to look at the id alone.
    EXPECT_EQ(capture.sourceID().size(), 44);
    EXPECT_EQ(capture.sourceID(), sampleCapture().sourceID());

    Capture other = capture;
    other.id = QUuid::createUuid();
    EXPECT_NE(other.sourceID(), capture.sourceID());
    EXPECT_EQ(other.sourceID().size(), 44);
    EXPECT_TRUE(other.sourceID().startsWith(QStringLiteral("capture/")));
    EXPECT_EQ(other.sourceID().mid(8), other.sourceID().mid(8).toUpper());
}

TEST(CaptureRecord, CaptureWithoutItemOrKindWritesNeitherKey)
{
    const QJsonObject json = sampleCapture().toJson();
    // Unset optionals are left out, not written as null. QJsonObject keeps its keys sorted, so the
    // expected list is alphabetical.
    EXPECT_EQ(keysOf(json), (QStringList{"capturedAt", "id", "text"}));
    EXPECT_TRUE(Capture::fromJson(json) == sampleCapture());
}

TEST(CaptureRecord, MissingOrNullKindReadsAsNoKind)
{
    Capture withKind = sampleCapture();
    // A kind has to be set first, otherwise toJson() writes no "kind" key and the removal below
    // would change nothing.
    withKind.kind = Item::Kind::exam;
    QJsonObject missing = withKind.toJson();
    missing.remove("kind");
    QJsonObject null = withKind.toJson();
    null.insert("kind", QJsonValue::Null);

    for (const QJsonObject& json : {missing, null})
        EXPECT_EQ(Capture::fromJson(json).kind, std::nullopt);

    // A wrong spelling is an error and must not fall back to "no kind", as a missing or null key
    // does.
    QJsonObject wrongCase = withKind.toJson();
    wrongCase.insert("kind", "Exam");
    EXPECT_EQ(expectFormError([&] { Capture::fromJson(wrongCase); }).key(), QStringLiteral("kind"));
}

TEST(CaptureRecord, LinkedCaptureRoundTrips)
{
    Capture capture = sampleCapture();
    capture.itemID = itemId;
    capture.kind = Item::Kind::assignment;
    // The line break and the quotation marks need escaping in JSON text, so throughJsonText() is
    // tested on more than plain words.
    capture.text = QStringLiteral("!lab report PSY1001\nmore notes, \"quoted\"");
    EXPECT_EQ(keysOf(capture.toJson()), sortedNames(Capture::fieldNames));
    EXPECT_TRUE(Capture::fromJson(capture.toJson()) == capture);
    EXPECT_TRUE(throughJsonText(capture) == capture);

    expectEveryFieldCounts<Capture>(capture, {
                                                 {"id", [](Capture& c) { c.id = itemId; }},
                                                 {"text", [](Capture& c) { c.text.chop(1); }},
                                                 {"capturedAt", [](Capture& c) { c.capturedAt += 1.0; }},
                                                 {"itemID", [](Capture& c) { c.itemID.reset(); }},
                                                 {"kind", [](Capture& c) { c.kind = Item::Kind::task; }},
                                             });
}
