#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>

namespace wren {

/// A block text laid out once, as glyph runs: shaping a title costs more than painting its block, and a week
/// repaints the same titles on every scroll, hover and resize.
struct WeekGridText
{
    QList<QGlyphRun> line;    // on one line
    double advance = 0;       // of the one line
    QList<QGlyphRun> wrapped; // its first two lines wrapped at `wrapWidth`
    double wrappedWidth = 0;  // the widest of those lines
    double wrapWidth = -1;
};

/// The block texts of one font laid out so far on this thread, kept across paints: bounded to a few fonts and the
/// titles of a few weeks, and released before the application's fonts go.
class WeekGridTextCache
{
public:
    explicit WeekGridTextCache(const QFont& font);

    WeekGridText& text(const QString& string);
    /// At most two lines of `string` wrapped at `width`, spaced as a wrapped paragraph is.
    const WeekGridText& wrapped(WeekGridText& text, const QString& string, double width);

private:
    using Entries = QHash<QString, WeekGridText>;

    static QHash<QString, std::shared_ptr<Entries>>& fonts();
    static std::shared_ptr<Entries> store(const QString& fontKey);

    QFont m_font;
    std::shared_ptr<Entries> m_kept;
    Entries& m_entries;
};

} // namespace wren
