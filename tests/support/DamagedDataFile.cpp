#include "support/DamagedDataFile.h"

#include <QByteArray>
#include <QFile>

#include <gtest/gtest.h>

namespace wren::test {

void overwriteMiddlePages(const QString& path)
{
    constexpr qint64 pageSize = 4096;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << path.toStdString();
    const qint64 pages = file.size() / pageSize;
    ASSERT_GT(pages, 8);
    ASSERT_TRUE(file.seek((pages / 2) * pageSize));
    ASSERT_EQ(file.write(QByteArray(3 * pageSize, char(0x5a))), 3 * pageSize);
}

} // namespace wren::test
