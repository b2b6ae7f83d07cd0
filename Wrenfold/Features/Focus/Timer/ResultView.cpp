/*
 * Reads the controller's state once, while being built, and derives everything on the page from
 * that one copy: plant, effect, texts, coins and what a screen reader hears. Nothing here listens
 * for later state changes; `PhaseHost` builds a new view when the phase changes. The button and
 * both keys end in `dismiss`, which hands control back to the controller. After construction only
 * the detail's colour is refreshed, when the palette changes.
 */
#include "Features/Focus/Timer/ResultView.h"

#include "Features/Focus/Art/ColorMix.h"
#include "Features/Focus/Art/TreePalette.h"
#include "Features/Focus/ArtWidgets/CelebrationBurst.h"
#include "Features/Focus/ArtWidgets/FallingLeaves.h"
#include "Features/Focus/ArtWidgets/GardenScene.h"
#include "Features/Focus/ArtWidgets/TreeAnimator.h"
#include "Features/Focus/Timer/CoinsEarnedRow.h"
#include "Features/Focus/Timer/ContentStack.h"
#include "Features/Focus/Timer/Garden.h"
#include "Features/Focus/Timer/ResultText.h"
#include "Features/Shared/AppliedTextColors.h"
#include "Features/Shared/ButtonStyle.h"
#include "Features/Shared/TextStyle.h"
#include "Features/Shared/UiColor.h"
#include "Models/AppEnvironment.h"
#include "Models/FocusModel.h"
#include "WrenCore/Focus/CoinRule.h"
#include "WrenCore/Focus/SessionController.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStringList>
#include <QVBoxLayout>

namespace wren {

ResultView::ResultView(const FocusContext& context, ArtEnvironment& art, QWidget* parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("resultView"));
    const SessionController& controller = context.focus.controller();
    const TimerState state = controller.state();
    const bool failed = state.kind() == TimerState::Kind::Failed;
    // Without a session there is no species to ask for, so oak stands in and the page can still be
    // built.
    const TreeSpecies species = state.session() ? state.session()->species() : TreeSpecies::oak;
    // The qualifier is needed: inside a widget, a plain `palette` finds `QWidget::palette()`,
    // which takes no species.
    const LeafPalette leaves = wren::palette(species);

    m_garden = new Garden(context.environment.clock, art, context.environment.currentCalendar, this);
    GardenScene& scene = m_garden->scene();
    m_stack = new ContentStack;
    m_plant = new TreeAnimator(context.environment.clock, art);
    TreeInputs inputs;
    // The progress the session ended with, so a tree given up halfway is shown dead at the size it
    // had reached.
    inputs.progress = controller.progress();
    inputs.species = species;
    inputs.isDead = failed;
    inputs.ambient = !failed;
    m_plant->setInputs(inputs);
    m_stack->add(m_plant);
    if (failed) {
        // The gray is resolved against the palette at construction, and the leaves keep that mix.
        const Rgb gray = Rgb::fromQColor(UiColor::gray().resolve(QWidget::palette()));
        m_effect = new FallingLeaves(context.environment.clock, art,
                                     ColorMix::mix(leaves.mid, gray, leafGrayFraction));
    } else if (species != TreeSpecies::elder) {
        // The elder gets no burst: `m_effect` stays null and the scene's legendary celebration,
        // switched on below, takes its place.
        m_effect = new CelebrationBurst(context.environment.clock, art, {leaves.light, leaves.mid, leaves.dark});
    }
    if (m_effect)
        m_stack->add(m_effect);
    scene.setContent(m_stack);
    scene.setContentScale(plantScale);
    // A dead tree has no glow, hence no species.
    scene.setGlowSpecies(failed ? std::nullopt : std::optional<TreeSpecies>(species));
    scene.setLegendaryCelebration(!failed && species == TreeSpecies::elder);

    m_title = new QLabel(ResultText::title(state), this);
    m_title->setObjectName(QStringLiteral("resultTitle"));
    TextStyle(TextStyle::title, QFont::DemiBold).apply(*m_title);
    m_detail = new QLabel(ResultText::detail(state), this);
    m_detail->setObjectName(QStringLiteral("resultDetail"));
    // A hidden label takes neither a row nor spacing in the layout, so an empty detail leaves no
    // gap under the title.
    m_detail->setVisible(!m_detail->text().isEmpty());
    for (QLabel* label : {m_title, m_detail}) {
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignHCenter);
        // Wrapping makes the layout's height depend on its width, which
        // `PhaseHost::verticalPadding` takes into account when it asks for the rows' least height.
        label->setWordWrap(true);
    }

    const qint64 coins = CoinRule::coins(state);
    // Below one coin no row is made and `m_coins` stays null, which the spoken text and the layout
    // check for.
    if (coins >= 1)
        m_coins = new CoinsEarnedRow(coins, context.environment.scheduler, art, this);

    m_done = new QPushButton(ResultText::buttonTitle(state), this);
    m_done->setObjectName(QStringLiteral("resultDone"));
    m_done->setAutoDefault(false);
    ButtonStyle::makeProminent(*m_done);
    m_done->setMinimumWidth(180);
    connect(m_done, &QPushButton::clicked, this, &ResultView::dismiss);
    // The keyboard lands on the button, and a reader hears with it what the view says: the title, the detail and
    // the coins earned ("Try Again", then "Your tree didn't make it", "You gave up on a 25 min session.").
    QStringList spoken{m_title->text()};
    if (!m_detail->text().isEmpty())
        spoken.append(m_detail->text());
    if (m_coins)
        spoken.append(m_coins->accessibleName());
    m_done->setAccessibleDescription(spoken.join(u'\n'));

    auto* layout = new QVBoxLayout(this);
    // `PhaseHost` makes the view larger than the column by this same room, so the margins bring
    // the rows back to exactly the column's edges.
    layout->setContentsMargins(Garden::viewRoom);
    layout->setSpacing(spacing);
    m_garden->addTo(*layout);
    layout->addWidget(m_title);
    layout->addWidget(m_detail);
    if (m_coins)
        layout->addWidget(m_coins, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    layout->addWidget(m_done, 0, Qt::AlignHCenter);

    // The phase's own keys: they die with the view, so the set-up that follows alone holds Return.
    // Only while the focus is inside it, as the set-up's Return.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        // Qt treats the main Return key and the keypad's Enter as different keys, so each needs
        // its own shortcut.
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, &ResultView::dismiss);
    }
    refreshColors();
}

ResultView::~ResultView() = default;

// Leaving the result phase makes `PhaseHost` delete this view, so nothing after the call may touch
// a member.
void ResultView::dismiss()
{
    m_context.focus.controller().dismissResult();
}

void ResultView::refreshColors()
{
    AppliedTextColors::shared().keep(*m_detail, UiColor::secondary);
}

void ResultView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        refreshColors();
}

} // namespace wren
