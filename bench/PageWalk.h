#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sqlite3.h>

#include <cstring>

namespace wren::bench {

/// The walk over every page that a backup's copy must pass before it counts, in plain SQLite so that the figure
/// can also be taken against a checkout that has no such walk. The copy is read as it lies (immutable).
inline bool walkPages(const QString& path)
{
    sqlite3* connection = nullptr;
    const QByteArray uri = "file:" + QFile::encodeName(path) + "?immutable=1";
    bool sound = false;
    if (sqlite3_open_v2(uri.constData(), &connection, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(connection, "PRAGMA quick_check(1)", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            sound = std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "ok") == 0;
        sqlite3_finalize(statement);
    }
    sqlite3_close(connection);
    return sound;
}

} // namespace wren::bench
