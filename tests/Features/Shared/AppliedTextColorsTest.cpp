#include "Features/Shared/AppliedTextColors.h"

#include "Features/Calendar/CalendarAccessNote.h"
#include "Features/Courses/ArchivedCourseRow.h"
#include "Features/Focus/Trophy/TrophyHeader.h"
#include "Features/Home/PlaceLabel.h"
#include "Features/Settings/SymbolNote.h"
#include "Features/Setup/SetupStyle.h"
#include "Features/Setup/StepHeader.h"
#include "Features/Shared/ButtonStyle.h"
#include "Features/Shared/CourseLabel.h"
#include "Features/Shared/ElidedLabel.h"
#include "Features/Shared/EmptyStateView.h"
#include "Features/Shared/FormSection.h"
#include "Features/Shared/UiColor.h"
#include "WrenCore/ItemGroup.h"
#include "support/DesktopPalette.h"
#include "support/WrenTest.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace wren {
namespace {

/// The calendars' access note as its own kinds show it, without a calendar model.
class AccessNote final : public CalendarAccessNote
{
public:
    explicit AccessNote(QWidget* parent)
        : CalendarAccessNote(QStringLiteral("Calendar access is off."), QStringLiteral("Open"), parent)
    {
    }
};

// Coloured texts the screens set on their children (grey notes and places, a red error and destructive button, an
// orange warning, a course row's grey that the row sets again on its own palette change) keep their colour, in the
// variant of the palette now shown, when the desktop switches from light to dark and back while they show. qt6ct
// hands every widget its own copy of the new palette after the application's, parents before their children.
TEST(AppliedTextColors, ScreensTextsFollowADesktopSwitchedBetweenLightAndDark)
{
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* access = new AccessNote(&window);
    ItemGroup course;
    course.id = QUuid::createUuid();
    course.name = QStringLiteral("Statistics");
    auto* archived = new ArchivedCourseRow(course, &window);
    auto* step = new StepHeader(QStringLiteral("Courses"), QStringLiteral("Add the courses you take."), &window);
    QLabel* setupError = SetupStyle::label(QStringLiteral("That course is already added."), TextStyle::callout, true);
    SetupStyle::tint(*setupError, UiColor::red());
    auto* warning = new SymbolNote(QStringLiteral("exclamationmark.triangle.fill"), Qt::black, &window);
    warning->setText(QStringLiteral("Another app uses this shortcut."));
    warning->setTextColor(AppliedTextColors::variant(UiColor::orange()));
    QLabel* formError = FormSection::makeNote(QStringLiteral("Enter a name."), TextStyle::body,
                                              AppliedTextColors::variant(UiColor::red()), &window);
    auto* trophies = new TrophyHeader(&window);
    auto* empty = new EmptyStateView(QStringLiteral("leaf"), QStringLiteral("No trees yet"),
                                     QStringLiteral("Plant one to start."), &window);
    auto* place = new PlaceLabel(QStringLiteral("Main Hall 1"), &window);
    auto* destructive = new QPushButton(QStringLiteral("Give Up"), &window);
    ButtonStyle::makeDestructive(*destructive);
    for (QWidget* widget : std::initializer_list<QWidget*>{access, archived, step, setupError, warning, formError,
                                                           trophies, empty, place, destructive})
        column->addWidget(widget);

    const PaletteColor secondary = UiColor::secondary;
    const std::vector<std::pair<const char*, std::pair<QWidget*, PaletteColor>>> texts{
        {"calendar access note", {access->textLabel(), secondary}},
        {"archived course", {archived->courseLabel(), secondary}},
        {"setup step explanation", {step->textLabel(), secondary}},
        {"setup error", {setupError, AppliedTextColors::variant(UiColor::red())}},
        {"settings warning", {warning->label(), AppliedTextColors::variant(UiColor::orange())}},
        {"form error note", {formError, AppliedTextColors::variant(UiColor::red())}},
        {"trophy count", {trophies->findChild<QLabel*>(QStringLiteral("trophyCount")), secondary}},
        {"empty state description", {empty->findChild<QLabel*>(QStringLiteral("emptyStateDescription")), secondary}},
        {"lecture place", {place->findChild<ElidedLabel*>(), secondary}},
        {"destructive button", {destructive, AppliedTextColors::variant(UiColor::red())}},
    };
    for (const auto& [name, text] : texts)
        ASSERT_NE(text.first, nullptr) << name;
    window.resize(500, 700);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    test::switchToDarkAndBack(window, [&](const QPalette& palette) {
        for (const auto& [name, text] : texts)
            EXPECT_EQ(text.first->palette().color(QPalette::WindowText), text.second(palette)) << name;
        EXPECT_EQ(destructive->palette().color(QPalette::ButtonText), UiColor::red().resolve(palette));
    });
}

/// A card that sets its text's colour again whenever its own palette changes, as Home's cards do, with a box between
/// the two.
class OwnerOfAText final : public QWidget
{
public:
    OwnerOfAText() : box(new QWidget(this)), text(new QLabel(QStringLiteral("Today"), box))
    {
        AppliedTextColors::shared().keep(*text, UiColor::secondary);
    }

    QWidget* const box;
    QLabel* const text;

protected:
    void changeEvent(QEvent* event) override
    {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::PaletteChange)
            AppliedTextColors::shared().keep(*text, UiColor::secondary);
    }
};

// qt6ct hands its copies out in the order of the application's widget list, which says nothing of parents and
// children: here the text first, then its owner, then the box between them. From the second switch on, the owner set
// the text's colour from the box's old palette, and the box's copy never reached the text.
TEST(AppliedTextColors, AColourSetAgainByItsOwnerFollowsEverySwitchWhateverOrderTheCopiesComeIn)
{
    OwnerOfAText owner;
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    test::DesktopPalette desktop;
    const QPalette light = QApplication::palette();
    for (const auto& [shown, palette] : {std::pair{"dark", test::DesktopPalette::darker()}, std::pair{"light", light},
                                         std::pair{"dark again", test::DesktopPalette::darker()}}) {
        SCOPED_TRACE(shown);
        QApplication::setPalette(palette);
        for (QWidget* const widget : {static_cast<QWidget*>(owner.text), static_cast<QWidget*>(&owner), owner.box})
            widget->setPalette(palette);
        EXPECT_TRUE(test::waitUntil([&] {
            return owner.text->palette().color(QPalette::WindowText) == UiColor::secondary(palette);
        })) << owner.text->palette().color(QPalette::WindowText).name().toStdString();
    }
}

} // namespace
} // namespace wren
