/*
 * Checks the page where a session is set up: its length slider, course menu, shop row, start keys
 * and plant. Each test makes one SetupView over the fixture's context, then works either on the
 * widgets, reading the controller, or on the controller, reading the widgets. Controller changes
 * show in the view at once, while courses arrive through the database and are waited for in
 * addCourse. Tests about focus, keys or layout put the view in a window first.
 */
#include "Features/Focus/Timer/SetupView.h"

#include "Features/Focus/ArtWidgets/GardenScene.h"
#include "Features/Focus/ArtWidgets/TreeAnimator.h"
#include "Features/Focus/Shop/TreeShopButton.h"
#include "Features/Focus/Timer/CoursePicker.h"
#include "Features/Focus/Timer/Garden.h"
#include "Features/Focus/Timer/LengthPicker.h"
#include "Features/Focus/Timer/PlantHost.h"
#include "Features/Shared/CourseLabel.h"
#include "Features/Shared/FitRow.h"
#include "Features/Shared/NumericText.h"
#include "Features/Shared/TrackSlider.h"
#include "Features/Focus/Screens/FocusScreenFixture.h"

#include <QApplication>
#include <QImage>
#include <QLayout>
#include <QMenu>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTest>

namespace wren::test {

namespace {

class SetupViewTest : public FocusScreenFixture
{
protected:
    void TearDown() override
    {
        // Goes before the base teardown, which destroys the context and the model the view was
        // built with. Deleting a view that sits in the shown window also removes it from there, so
        // the window doesn't delete it again; with no view made, the pointer is null and nothing
        // happens.
        delete m_view.data();
        FocusScreenFixture::TearDown();
    }

    SetupView& makeView()
    {
        m_view = new SetupView(context(), m_model->artEnvironment());
        return *m_view;
    }

    QStringList menuTexts() const
    {
        // Separators become "---", so one comparison covers the entries, their order and where the
        // line falls.
        QStringList texts;
        for (QAction* action : m_view->coursePicker().menu()->actions())
            texts.append(action->isSeparator() ? QStringLiteral("---") : action->text());
        return texts;
    }

    QPointer<SetupView> m_view;
};

} // namespace

TEST_F(SetupViewTest, TheSliderWritesWholeStepsAndTheLengthReadsThem)
{
    SetupView& view = makeView();
    QSlider& slider = view.lengthPicker().slider();
    // In minutes, so the reader's value is the length.
    EXPECT_EQ(slider.minimum(), 5);
    EXPECT_EQ(slider.maximum(), 180);
    EXPECT_EQ(slider.singleStep(), 5);
    EXPECT_EQ(slider.accessibleName(), QStringLiteral("Duration"));

    const struct
    {
        int position;
        qint64 minutes;
        const char* label;
    } rows[] = {{5, 5, "5 min"},     {25, 25, "25 min"},        {60, 60, "1 h"}, {90, 90, "1 h 30 min"},
                {180, 180, "3 h"}, {27, 25, "25 min"} /* between steps: the nearest */, {28, 30, "30 min"}};
    // Each row is checked in three places: the controller's length, the slider's own position and
    // the label. Position 27 is 2 from 25 and 3 from 30, so all three go to 25, and the handle
    // itself moves back; 28 is nearer to 30.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.position);
        slider.setValue(row.position);
        EXPECT_EQ(controller().selectedMinutes(), row.minutes);
        EXPECT_EQ(slider.value(), row.minutes);
        EXPECT_EQ(view.lengthPicker().length().text(), QString::fromLatin1(row.label));
    }
    // The slider cannot leave 5...180.
    slider.setValue(0);
    EXPECT_EQ(controller().selectedMinutes(), 5);
    // The previous step left 5 minutes, so 180 shows that the value was held at the top of the
    // range and not ignored.
    slider.setValue(181);
    EXPECT_EQ(controller().selectedMinutes(), 180);
}

TEST_F(SetupViewTest, ShowingALengthOffTheGridNeverWritesIt)
{
    SetupView& view = makeView();
    int writes = 0;
    // Connected after the view is built, so only later changes count. The single one expected is
    // the test's own 7: the handle goes to 5, the nearest step, and a slider that passed this on
    // would make a second change and lose the 7.
    QObject::connect(&controller(), &SessionController::selectedMinutesChanged, [&] { ++writes; });
    controller().setSelectedMinutes(7);
    EXPECT_EQ(view.lengthPicker().length().text(), QStringLiteral("7 min"));
    EXPECT_EQ(view.lengthPicker().slider().value(), 5);
    EXPECT_EQ(controller().selectedMinutes(), 7);
    EXPECT_EQ(writes, 1);
}

TEST_F(SetupViewTest, TheCourseMenuIsTheStylesMenuButtonAtItsIdealSize)
{
    // Sixty characters: far wider than any cap a button might have had, narrower than the window.
    const QString name = QStringLiteral("Advanced Topics in Computational Fluid Dynamics Seminar 2025");
    ASSERT_EQ(name.size(), 60);
    // Chosen before the view exists, so the picker has to show the name from its first layout.
    controller().setSelectedGroupID(addCourse(name).id);
    SetupView& view = makeView();
    showInWindow(&view);
    CoursePicker& picker = view.coursePicker();
    ASSERT_NE(picker.menu(), nullptr) << "a pull-down menu drawn as the style's button";
    EXPECT_FALSE(picker.isFlat());
    EXPECT_GT(picker.sizeHint().width(), 320 + 40);

    FitRow& row = view.shopRow();
    // The row's height depends on its width, as its items may stack, so each new width is set
    // together with the height the row asks for.
    row.resize(1200, row.heightForWidth(1200));
    EXPECT_EQ(picker.size(), picker.sizeHint());
    EXPECT_GE(picker.label().width(), picker.label().sizeHint().width()) << "the whole name shows";

    // Only a column narrower than the name cuts it.
    row.resize(300, row.heightForWidth(300));
    EXPECT_EQ(picker.width(), 300);
    // The label's size hint still measures the whole name, so a smaller width means the text is
    // cut.
    EXPECT_LT(picker.label().width(), picker.label().sizeHint().width());
    EXPECT_EQ(picker.height(), picker.sizeHint().height());
}

TEST_F(SetupViewTest, TheDurationTrackStaysInSightOnADarkPalette)
{
    SetupView& view = makeView();
    QPalette dark = view.palette();
    dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2d));
    dark.setColor(QPalette::WindowText, QColor(0xea, 0xea, 0xea));
    dark.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3c));
    dark.setColor(QPalette::ButtonText, QColor(0xea, 0xea, 0xea));
    // Set before the window is shown, so the slider is drawn with the dark colours from the start.
    view.setPalette(dark);
    showInWindow(&view);
    auto& slider = static_cast<TrackSlider&>(view.lengthPicker().slider());
    QImage image(slider.size(), QImage::Format_ARGB32_Premultiplied);
    // The render call below leaves out the window background, so the image is first filled with
    // the colour that would lie behind the slider.
    image.fill(dark.color(QPalette::Window));
    slider.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // The unfilled track, well right of the handle at 25 minutes, stands out from the window.
    const QRectF track = slider.trackRect();
    // Samples 10 pixels inside the track's right end. At 25 minutes in a range of 5 to 180 the
    // handle is (25 - 5) / 175, about 11%, of the way along, so this point is on the unfilled
    // part.
    const QColor pixel = image.pixelColor(QPointF(track.right() - 10, track.center().y()).toPoint());
    // The window colour has lightness (45 + 43) / 2 = 44, so the track's pixel needs at least 75.
    EXPECT_GT(pixel.lightness() - dark.color(QPalette::Window).lightness(), 30);
}

TEST_F(SetupViewTest, TheCourseMenuListsNoCourseThenTheActiveCourses)
{
    SetupView& view = makeView();
    // With no active course there is no separator either.
    EXPECT_EQ(menuTexts(), QStringList{QStringLiteral("No course")});
    EXPECT_EQ(view.coursePicker().label().text(), QStringLiteral("No course"));
    EXPECT_EQ(view.coursePicker().toolTip(), QStringLiteral("Which course this session is for"));

    addCourse(QStringLiteral("Linear Algebra"));
    const ItemGroup second = addCourse(QStringLiteral("Organic Chemistry"));
    EXPECT_EQ(menuTexts(), (QStringList{QStringLiteral("No course"), QStringLiteral("---"),
                                        QStringLiteral("Linear Algebra"), QStringLiteral("Organic Chemistry")}));

    // Index 3 is the second course: "No course" is 0, the separator 1 and "Linear Algebra" 2.
    view.coursePicker().menu()->actions().at(3)->trigger();
    EXPECT_EQ(controller().selectedGroupID(), second.id);
    EXPECT_EQ(view.coursePicker().label().text(), QStringLiteral("Organic Chemistry"));

    // Archived: out of the menu, the label says "No course", the stored choice stays.
    database().setGroupArchived(second.id, true, m_clock.now());
    ASSERT_TRUE(waitUntil([&] { return library().activeGroups().size() == 1; }));
    // Left are "No course", the separator and "Linear Algebra".
    EXPECT_EQ(menuTexts().size(), 3);
    EXPECT_EQ(view.coursePicker().label().text(), QStringLiteral("No course"));
    EXPECT_EQ(controller().selectedGroupID(), second.id);

    view.coursePicker().menu()->actions().at(0)->trigger();
    EXPECT_EQ(controller().selectedGroupID(), std::nullopt);
}

TEST_F(SetupViewTest, CourseNamesShowLiterally)
{
    const ItemGroup course = addCourse(QStringLiteral("R&D <b>1</b>"));
    controller().setSelectedGroupID(course.id);
    SetupView& view = makeView();
    // The first course comes after "No course" and the separator.
    QAction* entry = view.coursePicker().menu()->actions().at(2);
    // The menu turns "&&" back into one "&" and never reads markup.
    EXPECT_EQ(entry->text(), QStringLiteral("R&&D <b>1</b>"));
    EXPECT_EQ(view.coursePicker().label().text(), QStringLiteral("R&D <b>1</b>"));
    EXPECT_EQ(view.coursePicker().accessibleName(), QStringLiteral("R&D <b>1</b>"));
}

TEST_F(SetupViewTest, TheRowStacksBelowItsFitWidth)
{
    SetupView& view = makeView();
    showInWindow(&view);
    FitRow& row = view.shopRow();
    view.shopSlot().setFixedSize(150, 30); // stands in for the shop's button
    view.shopSlot().show();
    const int fit = row.fitWidth();
    // The slot's fixed 150, the gap and the picker's ideal width: the narrowest row that holds
    // both side by side.
    EXPECT_EQ(fit, 150 + FitRow::rowSpacing + view.coursePicker().sizeHint().width());

    row.resize(fit, row.heightForWidth(fit));
    EXPECT_TRUE(row.isSideBySide());
    EXPECT_NEAR(view.shopSlot().geometry().center().y(), view.coursePicker().geometry().center().y(), 1);
    // QRect::right() is the last pixel inside, hence the + 1: the picker starts at the slot's x +
    // 150 + the gap. The same holds for bottom() in the stacked case.
    EXPECT_EQ(view.coursePicker().x(), view.shopSlot().geometry().right() + 1 + FitRow::rowSpacing);

    // One pixel less is enough to stack, which fixes the limit exactly at the fit width.
    row.resize(fit - 1, row.heightForWidth(fit - 1));
    EXPECT_FALSE(row.isSideBySide());
    EXPECT_EQ(view.coursePicker().y(), view.shopSlot().geometry().bottom() + 1 + FitRow::stackSpacing);
    EXPECT_NEAR(view.coursePicker().geometry().center().x(), row.rect().center().x(), 1); // odd widths round

    // An empty slot takes no room.
    view.shopSlot().hide();
    EXPECT_TRUE(row.fitsSideBySide(10));
}

TEST_F(SetupViewTest, ReturnAndPlantStartWithoutAnnouncing)
{
    std::vector<bool> announced;
    // The handler already in place is kept and called from the new one, so the test listens in
    // without cutting off what the app does on a start.
    const std::function<void(bool)> wired = controller().onSessionStarted;
    controller().onSessionStarted = [&](bool announce) {
        announced.push_back(announce);
        if (wired)
            wired(announce);
    };
    SetupView& view = makeView();
    QWidget& window = showInWindow(&view);
    // Return plants only with the focus inside the page: on the sidebar's row it starts nothing.
    auto* sidebar = new QPushButton(QStringLiteral("Focus"), &window);
    sidebar->show();
    sidebar->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), sidebar);
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(controller().state(), TimerState::idle());
    view.lengthPicker().slider().setFocus();
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_TRUE(controller().isRunning());
    // Giving up leaves a result, and dismissing it returns the controller to idle, ready for the
    // next start.
    controller().giveUp();
    controller().dismissResult();

    // A refused start (a length off the grid) does nothing.
    controller().setSelectedMinutes(7);
    QTest::mouseClick(&view.plantButton(), Qt::LeftButton);
    EXPECT_EQ(controller().state(), TimerState::idle());
    controller().setSelectedMinutes(25);
    view.plantButton().setFocus();
    // Key_Enter is the numeric keypad's key, distinct from the Key_Return used above.
    QTest::keyClick(&window, Qt::Key_Enter);
    EXPECT_TRUE(controller().isRunning());
    // Two entries, one for Return and one for Enter: neither the key on the sidebar nor the
    // refused click reached the handler.
    EXPECT_EQ(announced, (std::vector<bool>{false, false}));
}

TEST_F(SetupViewTest, TheGrownPlantPopsInWhenTheSpeciesChanges)
{
    SetupView& view = makeView();
    GardenScene& scene = view.garden().scene();
    // The layout places the card; the shadow's room is not counted.
    const QLayoutItem* place = view.layout()->itemAt(view.layout()->indexOf(&view.garden()));
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->minimumSize().height(), Garden::leastGardenHeight);
    EXPECT_EQ(place->sizeHint().height(), Garden::idealGardenHeight);
    EXPECT_EQ(place->maximumSize().height(), Garden::maximumGardenHeight);
    EXPECT_DOUBLE_EQ(scene.contentScale(), SetupView::plantScale);
    // Guarded, so that it turns null when the change of species destroys this animator.
    QPointer<TreeAnimator> oak = view.plantHost().animator();
    ASSERT_FALSE(oak.isNull());
    EXPECT_EQ(oak->inputs().progress, 1.0);
    EXPECT_TRUE(oak->inputs().ambient);
    EXPECT_FALSE(oak->inputs().sways);
    EXPECT_EQ(scene.glowSpecies(), TreeSpecies::oak);

    controller().setSelectedSpecies(TreeSpecies::elder);
    EXPECT_TRUE(oak.isNull()); // replaced, not morphed
    ASSERT_NE(view.plantHost().animator(), nullptr);
    EXPECT_EQ(view.plantHost().animator()->inputs().species, TreeSpecies::elder);
    EXPECT_EQ(scene.glowSpecies(), TreeSpecies::elder);
    // The new plant starts the pop invisible and smaller: its scale is the page's plantScale times
    // popStartScale.
    EXPECT_DOUBLE_EQ(scene.contentOpacity(), 0.0);
    EXPECT_DOUBLE_EQ(scene.contentScale(), SetupView::plantScale * PlantHost::popStartScale);
    // Moves the animation straight to its end, so the final opacity and scale can be checked
    // without waiting for real time to pass.
    view.plantHost().pop().setCurrentTime(PlantHost::popDurationMs);
    EXPECT_DOUBLE_EQ(scene.contentOpacity(), 1.0);
    EXPECT_DOUBLE_EQ(scene.contentScale(), SetupView::plantScale);
}

} // namespace wren::test
