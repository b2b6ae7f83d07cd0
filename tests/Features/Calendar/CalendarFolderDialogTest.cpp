/*
 * Checks that the dialog passes a folder request on to the chooser with its own title and button
 * text, and returns the answer unchanged, be it a path or nothing.
 */
#include "support/WrenTest.h"

#include "Features/Calendar/CalendarFolderDialog.h"
#include "Models/FakeFolderChooser.h"

using namespace wren;

TEST(CalendarFolderDialogTest, AsksAtTheDefaultFolderWithItsOwnTexts)
{
    test::FakeFolderChooser chooser(QStringLiteral("/home/ana/Calendars"));
    CalendarFolderDialog dialog(chooser);

    EXPECT_EQ(dialog.chooseFolder(QStringLiteral("/data/Calendars")), QStringLiteral("/home/ana/Calendars"));
    chooser.setAnswer(std::nullopt);
    EXPECT_EQ(dialog.chooseFolder(QStringLiteral("/data/Calendars")), std::nullopt);

    const FolderChooser::Request expected{QStringLiteral("/data/Calendars"),
                                          QStringLiteral("Choose Your Calendars Folder"),
                                          QStringLiteral("Use This Folder"), std::nullopt};
    // Both requests are equal, so the folder picked first does not become the next starting
    // folder.
    EXPECT_EQ(chooser.requests(), (QList<FolderChooser::Request>{expected, expected}));
}
