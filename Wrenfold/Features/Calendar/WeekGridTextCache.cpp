/*
 * Lays out strings as glyph runs and keeps them per thread, by font key and then by string. Caches
 * built for the same font share one set of entries. A caller takes an entry from `text`, then
 * passes it with the same string to `wrapped`, which adds the two-line form in place.
 */
#include "Features/Calendar/WeekGridTextCache.h"

#include <QCoreApplication>
#include <QTextLayout>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace wren {

namespace {

/// Wide enough that no title wraps.
constexpr double weekGridUnwrapped = 1e6;

} // namespace

// `m_kept` must stay declared before `m_entries`, which refers to what it owns. Its share keeps
// the entries alive when `store` drops all fonts.
WeekGridTextCache::WeekGridTextCache(const QFont& font) : m_font(font), m_kept(store(font.key())), m_entries(*m_kept) {}

WeekGridText& WeekGridTextCache::text(const QString& string)
{
    // Bounded: the titles of a few weeks.
    if (m_entries.size() > 4096)
        m_entries.clear();
    auto it = m_entries.find(string);
    if (it == m_entries.end()) {
        WeekGridText made;
        QTextLayout layout(string, m_font);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (line.isValid()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(weekGridUnwrapped);
            line.setPosition(QPointF(0, 0));
            made.advance = line.naturalTextWidth();
        }
        layout.endLayout();
        made.line = layout.glyphRuns();
        it = m_entries.insert(string, made);
    }
    // This refers into the hash, so it holds only until a later call inserts or clears.
    return *it;
}

const WeekGridText& WeekGridTextCache::wrapped(WeekGridText& text, const QString& string, double width)
{
    // Only the last width is kept; the initial −1 makes the first real width lay out.
    if (text.wrapWidth == width)
        return text;
    QTextLayout layout(string, m_font);
    layout.beginLayout();
    double height = 0;
    int end = 0;
    text.wrappedWidth = 0;
    for (int index = 0; index < 2; ++index) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLeadingIncluded(true);
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
        // Negative leading pulls the next line up, rounded towards zero: −1.5 moves it by 1.
        if (line.leading() < 0)
            height += std::ceil(line.leading());
        end = line.textStart() + line.textLength();
        text.wrappedWidth = std::max(text.wrappedWidth, line.naturalTextWidth());
    }
    layout.endLayout();
    text.wrapped = layout.glyphRuns(0, end);
    text.wrapWidth = width;
    return text;
}

QHash<QString, std::shared_ptr<WeekGridTextCache::Entries>>& WeekGridTextCache::fonts()
{
    // Painting happens on the thread owning the widgets; a thread of its own gets its own cache.
    thread_local QHash<QString, std::shared_ptr<Entries>> kept;
    return kept;
}

std::shared_ptr<WeekGridTextCache::Entries> WeekGridTextCache::store(const QString& fontKey)
{
    // Laid-out texts hold font engines, which must go before the application's fonts do.
    thread_local const bool releasedWithApplication = [] {
        const QCoreApplication* application = QCoreApplication::instance();
        // `fonts()` gives the calling thread's map, so only the application's thread registers the
        // routine that clears it.
        if (application && QThread::currentThread() == application->thread())
            qAddPostRoutine([] { fonts().clear(); });
        return true;
    }();
    Q_UNUSED(releasedWithApplication);
    auto& kept = fonts();
    std::shared_ptr<Entries>& entries = kept[fontKey];
    // The lookup has already added the new key, so a ninth font drops the other eight. Clearing
    // also ends `entries`, hence the second lookup.
    if (!entries) {
        // Bounded: a few fonts.
        if (kept.size() > 8) {
            kept.clear();
            return kept[fontKey] = std::make_shared<Entries>();
        }
        entries = std::make_shared<Entries>();
    }
    return entries;
}

} // namespace wren
