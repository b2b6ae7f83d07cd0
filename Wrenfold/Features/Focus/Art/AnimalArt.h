#pragma once

#include "Features/Focus/Art/AnimalKind.h"

#include <QRectF>

#include <optional>

class QPainter;

namespace wren {

struct AnimalParams
{
    AnimalKind kind = AnimalKind::bee;
    /// How grown the animal is, 0...1 (the plant view eases the session's progress into it).
    double growth = 0;
    /// The moment of its own animation, seconds since 2001-01-01 UTC; none for the still pose.
    std::optional<double> time;
    /// 0 awake ... 1 asleep (a failed session); the plant view moves it linearly.
    double asleep = 0;
};

/// An animal companion laid out about the centre of the 200 × 200 frame `box`, growing from a baby to the grown
/// animal, moving while `time` runs and sleeping with shut eyes when `asleep`. It is flattened into one image with
/// its colours 22 % more saturated, so the plant view tones and scales it as one layer.
void paintAnimal(QPainter& painter, const QRectF& box, const AnimalParams& params);

} // namespace wren
