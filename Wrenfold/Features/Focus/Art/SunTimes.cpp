/*
 * Turns the sun times into a flat JSON object and back, requiring all three keys on reading but
 * not judging the hours, so a record that loads can still fail `isUsable`.
 */
#include "Features/Focus/Art/SunTimes.h"

#include "WrenCore/RecordForm.h"

namespace wren {

namespace {
constexpr const char* sunTimesRecord = "SunTimes";
} // namespace

QJsonObject SunTimes::toJson() const
{
    QJsonObject json;
    // `fromJson` spells the same keys out again, so a renamed key has to change in both.
    RecordForm::write(json, "sunrise", sunrise);
    RecordForm::write(json, "sunset", sunset);
    RecordForm::write(json, "utcOffsetSeconds", utcOffsetSeconds);
    return json;
}

SunTimes SunTimes::fromJson(const QJsonObject& json)
{
    SunTimes times;
    times.sunrise = RecordForm::toNumber(RecordForm::requiredValue(json, sunTimesRecord, "sunrise"), sunTimesRecord,
                                         "sunrise");
    times.sunset =
        RecordForm::toNumber(RecordForm::requiredValue(json, sunTimesRecord, "sunset"), sunTimesRecord, "sunset");
    times.utcOffsetSeconds = RecordForm::toWholeNumber(
        RecordForm::requiredValue(json, sunTimesRecord, "utcOffsetSeconds"), sunTimesRecord, "utcOffsetSeconds");
    return times;
}

} // namespace wren
