#pragma once

#include "GallerySheet.h"

namespace wren::gallery {

/// Every sheet draws at fixed times, so the same build writes the same images.
inline constexpr double galleryTime = 789'000'000; // seconds since 2001-01-01 UTC: a fixed moment early in 2026

/// Colours, shapes, part views, seeds, sprouts of every palette, tones, blur and 120 s of wind.
GallerySheet toolkitSheet(bool dark);
/// A row per species: progress 0.1, 0.3, 0.5, 0.7 and 0.9 alive, then dead at 0.3 and 0.9.
GallerySheet plantViewSheet(bool dark);
/// Falling leaves, the celebration burst, the legendary celebration, wind leaves and the elder's fireflies.
GallerySheet effectsSheet(bool dark);
/// The six round-canopy trees by maturity, wilted and windy; every sapling and rosette by fraction, calm and windy.
GallerySheet roundTreesSheet(bool dark);
/// The garden card (600 × 320) at every hour, in dark appearance, with the elder's glow and in weather.
GallerySheet gardenSheet(bool dark);
/// The coin badge at 10, 16, 20 and 64 points and coin amounts ("+25", "-5").
GallerySheet coinsSheet(bool dark);
/// The flowers and the kitchen-garden plants by maturity, wilted and windy; the heads and the fruit.
GallerySheet flowersFruitVegSheet(bool dark);
/// Pine, palm, willow, birch, baobab and elder by maturity, wilted and windy; the rune glyphs; the elder's pulses.
GallerySheet shapedTreesSheet(bool dark);
/// Each animal growing, still, asleep, mid-blink and mid-wag.
GallerySheet animalsSheet(bool dark);
/// The shop's small and legendary cards in every status.
GallerySheet shopCardsSheet(bool dark);
/// The habit rows in every state and size, prompt rows, the editor's symbols and the week dots.
GallerySheet habitsSheet(bool dark);
/// The statistics charts: the daily chart plain, hovered and empty; the trend selected, hovered and all zero; share bars.
GallerySheet chartsSheet(bool dark);
/// The trophy room: its sky at 06:30, 12:45, 19:00 and 00:00, both medals, a session card, the ground by day and night.
GallerySheet trophySheet(bool dark);
/// The calendar week grid (overlapping lectures, an overnight event, the short summer-time day), its chips and tag.
GallerySheet calendarSheet(bool dark);

/// The home page's greeting and cards in their states on Wed 12 Mar 2025, the countdown rings by urgency.
GallerySheet homeSheet(bool dark);
/// The year heatmap: Monday and Sunday weeks, an empty year, the legend resting and hovered (light or dark
/// whatever the flag says, so both are written in one run).
GallerySheet heatmapLightSheet(bool dark);
GallerySheet heatmapDarkSheet(bool dark);
/// The study balance bar: nothing, one course, five courses, a sliver; the rows.
GallerySheet balanceSheet(bool dark);
/// The task list's item rows in every state of their look table, and the section headers.
GallerySheet tasksRowsSheet(bool dark);
/// The course editor's 16 colour swatches, plain, selected and focused, in the light and dark appearance.
GallerySheet coursesSwatchesSheet(bool dark);
/// The calendar week grid (overlapping lectures, an overnight event, the short summer-time day), its chips and tag.
GallerySheet calendarSheet(bool dark);
/// The home page's set-up card with four and with two open tasks, and the set-up pages' symbols.
GallerySheet firstRunSheet(bool dark);

} // namespace wren::gallery
