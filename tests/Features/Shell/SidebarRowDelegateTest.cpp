#include "support/WrenTest.h"

#include "Features/Shell/SidebarRowDelegate.h"

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QSet>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <memory>

namespace wren {

// The focused, selected row of a style that frames the focused text alone drew a line between the icon and the
// text; the row reads as one piece, its focus frame round all of it.
TEST(SidebarRowDelegate, TheSelectedFocusedRowHasNoSeamBetweenIconAndText)
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_NE(fusion, nullptr);
    QPixmap icon(16, 16);
    icon.fill(Qt::transparent);
    {
        QPainter painter(&icon);
        painter.drawEllipse(2, 2, 12, 12);
    }
    QListWidget list;
    list.setStyle(fusion.get());
    list.setFrameShape(QFrame::NoFrame);
    list.setItemDelegate(new SidebarRowDelegate(&list));
    new QListWidgetItem(QIcon(icon), QStringLiteral("Home"), &list);
    new QListWidgetItem(QIcon(icon), QStringLiteral("Tasks"), &list);
    list.resize(200, 100);
    list.setCurrentRow(1);
    list.show();
    QApplication::setActiveWindow(&list);
    list.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    ASSERT_TRUE(list.hasFocus());

    const QImage image = list.viewport()->grab().toImage();
    const QRect row = list.visualItemRect(list.item(1));
    // Just inside the top edge the row holds only its fill, which changes from top to bottom alone.
    QSet<QRgb> colours;
    for (int x = row.left() + 2; x < row.right() - 2; ++x)
        colours.insert(image.pixel(x, row.top() + 1));
    EXPECT_EQ(colours.size(), 1);
    // The focus frame is still there, round the whole row.
    const int middle = row.center().y();
    EXPECT_NE(image.pixel(row.left(), middle), image.pixel(row.right() - 20, middle));
}

} // namespace wren
