/*
 * Each function builds on the one before: breaks become spaces, then length is capped, then
 * ampersands are doubled.
 */
#include "Features/Shared/MenuText.h"

namespace wren {

QString oneLine(const QString& text)
{
    QString line = text;
    for (QChar& c : line) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    return line;
}

QString oneLineName(const QString& name)
{
    QString text = oneLine(name);
    if (text.size() > maximumOneLineName) {
        // One place is kept for the ellipsis: 79 units stay, or 78 if the 79th opens a surrogate
        // pair.
        qsizetype cut = maximumOneLineName - 1;
        if (text.at(cut - 1).isHighSurrogate())
            --cut;
        text = text.left(cut) + QChar(0x2026);
    }
    return text;
}

QString menuText(const QString& title)
{
    // Doubling after the cut means no "&&" is split.
    return oneLineName(title).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace wren
