/*
 * Builds the garden sheet by varying one set of garden parameters at a time: the hour, the
 * appearance, the glow and the weather. Each section starts from gardenSheetParams, changes what
 * it is about, and passes the result to gardenCell, which stores a paint function with its own
 * copy. The day, the cloud time and the rain time are constants, so the cells differ only in what
 * their section changes.
 */
#include "GallerySheets.h"

#include "Features/Focus/Art/GardenArt.h"
#include "Features/Focus/Art/TreeArt.h"
#include "Features/Focus/Art/WindSample.h"

#include <QPainter>

namespace wren::gallery {

namespace {

/// 2026-01-01 00:00 UTC, the day every garden cell shows.
constexpr double gardenSheetDay = 1'767'225'600;
const QSizeF gardenCardSize(600, 320);

GardenParams gardenSheetParams(double hour, bool dark)
{
    GardenParams params;
    // Hours may be fractions: 6.5 adds 23,400 seconds to midnight UTC, which is 06:30.
    params.date = Instant::fromUnixSeconds(gardenSheetDay + hour * 3600);
    params.dark = dark;
    params.cloudTime = galleryTime;
    params.precipitationTime = galleryTime;
    return params;
}

QString gardenHourLabel(double hour)
{
    // Adding a half rounds to the nearest minute before the cast cuts the fraction off: 12.75
    // gives 765 minutes, shown as 12:45.
    const int minutes = static_cast<int>(hour * 60 + 0.5);
    return QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

void gardenCell(GallerySheet& sheet, const QString& label, const GardenParams& params, TreeSpecies species)
{
    // Captured by value, because the callers' params are locals that are gone when the sheet is
    // rendered.
    sheet.cell(label, gardenCardSize, [params, species](QPainter& p, const QRectF& box) {
        TreeParams tree;
        tree.species = species;
        tree.progress = 1;
        // The tree sways at the same wind scale as the garden's weather, so heavy rain at 1.4
        // moves both.
        tree.wind = WindSample::swaying(galleryTime, params.weather.windScale);
        paintGarden(p, box, params, [tree](QPainter& q, const QRectF& content) { paintTree(q, content, tree); });
    });
}

WeatherState gardenSheetWeather(WeatherKind kind, double intensity, double cover, double windScale = 1)
{
    WeatherState weather;
    weather.kind = kind;
    weather.intensity = intensity;
    weather.cloudCover = cover;
    weather.windScale = windScale;
    return weather;
}

} // namespace

GallerySheet gardenSheet(bool dark)
{
    // The width is 48 + 2 × 616 = 1280, which fits two cards a row: the second starts at 640 and
    // ends at 1240, inside the right margin at 1256.
    GallerySheet sheet(QStringLiteral("Garden: a grown oak through the day (UTC), dark appearance, the elder's glow, "
                                      "weather at a fixed time"),
                       24 * 2 + 2 * (gardenCardSize.width() + 16), dark);
    sheet.heading(QStringLiteral("Every hour, light appearance"));
    for (int hour = 0; hour < 24; ++hour)
        gardenCell(sheet, gardenHourLabel(hour), gardenSheetParams(hour, false), TreeSpecies::oak);

    sheet.heading(QStringLiteral("Dark appearance"));
    // The appearance is set per section; the sheet's own `dark` flag changes just the paper and
    // ink around the cards.
    for (double hour : {0.0, 6.5, 12.75, 19.5})
        gardenCell(sheet, gardenHourLabel(hour) + QStringLiteral(" dark"), gardenSheetParams(hour, true),
                   TreeSpecies::oak);

    sheet.heading(QStringLiteral("The elder's glow"));
    for (double hour : {0.0, 12.0}) {
        GardenParams params = gardenSheetParams(hour, false);
        params.glowSpecies = TreeSpecies::elder;
        gardenCell(sheet, gardenHourLabel(hour) + QStringLiteral(" elder"), params, TreeSpecies::elder);
    }

    sheet.heading(QStringLiteral("Weather at a fixed time"));
    struct GardenWeatherCell
    {
        const char* label;
        double hour;
        WeatherState weather;
    };
    const GardenWeatherCell weatherCells[] = {
        {"Partly cloudy, 12:00", 12, gardenSheetWeather(WeatherKind::partlyCloudy, 0, 0.35)},
        {"Cloudy, 12:00", 12, gardenSheetWeather(WeatherKind::cloudy, 0, 0.85)},
        {"Rain, 12:00", 12, gardenSheetWeather(WeatherKind::rain, 0.5, 0.7)},
        {"Heavy rain at wind scale 1.4, 12:00", 12, gardenSheetWeather(WeatherKind::heavyRain, 1, 1, 1.4)},
        {"Snow, 12:00", 12, gardenSheetWeather(WeatherKind::snow, 0.6, 0.6)},
        {"Rain at night, 23:00", 23, gardenSheetWeather(WeatherKind::rain, 0.6, 0.8)},
    };
    for (const GardenWeatherCell& cell : weatherCells) {
        GardenParams params = gardenSheetParams(cell.hour, false);
        params.weather = cell.weather;
        gardenCell(sheet, QString::fromLatin1(cell.label), params, TreeSpecies::oak);
    }
    return sheet;
}

} // namespace wren::gallery
