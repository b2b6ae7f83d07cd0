/*
 * Moves a capture to and from JSON, hashes it and derives the source id that ties an item to it.
 * The JSON functions share their key names, so a key changed in one must change in the other.
 */
#include "WrenCore/Capture.h"

#include "WrenCore/RecordForm.h"
#include "WrenCore/TextRules.h"

namespace wren {

namespace {
constexpr const char* captureRecord = "Capture";
}

QString Capture::sourceID() const
{
    // Built from the id alone, so it stays the same when the text, `itemID` or `kind` changes.
    return QStringLiteral("capture/") + TextRules::uuidText(id);
}

QJsonObject Capture::toJson() const
{
    using RecordForm::write;
    QJsonObject json;
    write(json, "id", id);
    write(json, "text", text);
    write(json, "capturedAt", capturedAt);
    write(json, "itemID", itemID);
    write(json, "kind", kind);
    return json;
}

Capture Capture::fromJson(const QJsonObject& json)
{
    using RecordForm::read;
    using RecordForm::readOptional;
    Capture capture;
    capture.id = read<QUuid>(json, captureRecord, "id");
    capture.text = read<QString>(json, captureRecord, "text");
    capture.capturedAt = read<Instant>(json, captureRecord, "capturedAt");
    // These last two may be absent, unlike the three fields above.
    capture.itemID = readOptional<QUuid>(json, captureRecord, "itemID");
    capture.kind = readOptional<Item::Kind>(json, captureRecord, "kind");
    return capture;
}

size_t qHash(const Capture& capture, size_t seed) noexcept
{
    return RecordForm::hashFields(seed, capture.id, capture.text, capture.capturedAt, capture.itemID, capture.kind);
}

} // namespace wren
