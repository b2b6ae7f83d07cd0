#pragma once

#include <QPainterPath>
#include <QStringView>

#include <optional>

namespace wren::SpeakerGlyph {

/// The speaker symbols in a 24 × 24 box: "speaker.fill", "speaker.wave.2.fill", "speaker.wave.3.fill" and
/// "speaker.slash"; nothing for other names.
std::optional<QPainterPath> path(QStringView name);

} // namespace wren::SpeakerGlyph
