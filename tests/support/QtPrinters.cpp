/*
 * Turns values into short text for GoogleTest's failure messages. Strings are quoted, dates and
 * times are written in ISO form, and variants and JSON values go through QDebug. The string view
 * and string list printers pass their text on to the QString one, so its quoting shows in all
 * three.
 */
#include "support/QtPrinters.h"

#include <QDebug>
#include <QJsonDocument>

#include <iomanip>

QT_BEGIN_NAMESPACE

void PrintTo(const QString& value, std::ostream* os)
{
    *os << '"' << value.toStdString() << '"';
}

void PrintTo(QStringView value, std::ostream* os)
{
    PrintTo(value.toString(), os);
}

// Prints the full size but at most 64 bytes in hex: 70 bytes give "70 bytes:", the first 64 and "
// ...)".
void PrintTo(const QByteArray& value, std::ostream* os)
{
    *os << "QByteArray(" << value.size() << " bytes: " << value.left(64).toHex(' ').toStdString()
        << (value.size() > 64 ? " ...)" : ")");
}

void PrintTo(const QStringList& value, std::ostream* os)
{
    *os << '[';
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (i)
            *os << ", ";
        // The quotes keep entries apart from commas inside them: one entry `a, b` prints as ["a,
        // b"], two entries as ["a", "b"].
        PrintTo(value[i], os);
    }
    *os << ']';
}

void PrintTo(const QDate& value, std::ostream* os)
{
    *os << value.toString(Qt::ISODate).toStdString();
}

void PrintTo(const QDateTime& value, std::ostream* os)
{
    *os << value.toString(Qt::ISODateWithMs).toStdString();
}

void PrintTo(const QUuid& value, std::ostream* os)
{
    *os << value.toString(QUuid::WithoutBraces).toUpper().toStdString();
}

void PrintTo(const QVariant& value, std::ostream* os)
{
    QString text;
    // The unnamed QDebug ends with this statement, so `text` is complete before it is read.
    QDebug(&text) << value;
    *os << text.toStdString();
}

void PrintTo(const QJsonObject& value, std::ostream* os)
{
    *os << QJsonDocument(value).toJson(QJsonDocument::Compact).toStdString();
}

void PrintTo(const QJsonValue& value, std::ostream* os)
{
    QString text;
    QDebug(&text) << value;
    *os << text.toStdString();
}

void PrintTo(const QRect& value, std::ostream* os)
{
    *os << value.x() << ',' << value.y() << ' ' << value.width() << "×" << value.height();
}

void PrintTo(const QSize& value, std::ostream* os)
{
    *os << value.width() << "×" << value.height();
}

void PrintTo(const QPoint& value, std::ostream* os)
{
    *os << value.x() << ',' << value.y();
}

void PrintTo(const QMargins& value, std::ostream* os)
{
    *os << "margins " << value.left() << ',' << value.top() << ',' << value.right() << ',' << value.bottom();
}

QT_END_NAMESPACE

namespace wren {

// Seventeen significant digits tell any two doubles apart; the stream's default of six would print
// 1700000000.25 as 1.7e+09.
void PrintTo(const Instant& value, std::ostream* os)
{
    *os << std::setprecision(17) << value.unixSeconds() << " ("
        << value.toDateTime().toString(Qt::ISODateWithMs).toStdString() << ")";
}

} // namespace wren
