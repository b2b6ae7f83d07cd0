/*
 * Builds the whole page in the constructor, from top to bottom: symbol, header, feature rows,
 * stretch, privacy note. The rows come from a constant table, each turned into a widget by one
 * helper. Widgets start without a parent and get one when their layout joins the page, which then
 * deletes them with itself.
 */
#include "Features/Setup/WelcomeStep.h"

#include "Features/Setup/SetupStyle.h"
#include "Features/Setup/SetupSymbol.h"
#include "Features/Setup/StepHeader.h"
#include "Features/Shared/UiColor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace wren {

namespace {

// The strings are UTF-8 and must be read with fromUtf8: the curly quotes in “essay by friday” are
// not ASCII.
struct WelcomeFeature
{
    const char* symbol;
    const char* title;
    const char* text;
};

// Rows appear in this order, and the constructor walks the whole array, so a new entry needs no
// other change.
constexpr WelcomeFeature kWelcomeFeatures[] = {
    {"graduationcap", "Your lectures and deadlines",
     "From your calendar files, with countdowns to every assignment and exam."},
    {"text.cursor", "Capture from anywhere",
     "A shortcut opens a box from any app. Type “essay by friday” and it lands in Tasks."},
    {"leaf", "Focus and grow a forest", "A timer that grows a tree while you stay in your study apps."},
    {"checkmark.seal", "Habits that stick", "A few habits with a minimum for bad days."},
};

// The returned row has no parent: the caller must place it in a layout or delete it.
QWidget* welcomeFeatureRow(const WelcomeFeature& feature)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto* symbolColumn = new QWidget;
    // A fixed width lines up the texts of all rows whatever the symbol's width: they start at 30 +
    // 12 = 42 pixels.
    symbolColumn->setFixedWidth(30);
    auto* symbolLayout = new QVBoxLayout(symbolColumn);
    symbolLayout->setContentsMargins(0, 0, 0, 0);
    // Scales with the text style: a nominal 20 pixels would give a symbol of 24.
    const int symbolSize = qRound(TextStyle(TextStyle::title2).nominalPixels() * 1.2);
    symbolLayout->addWidget(new SetupSymbol(QString::fromUtf8(feature.symbol), symbolSize, &UiColor::accent), 0,
                            Qt::AlignHCenter | Qt::AlignTop);
    layout->addWidget(symbolColumn, 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(SetupStyle::label(QString::fromUtf8(feature.title), TextStyle::headline));
    QLabel* text = SetupStyle::label(QString::fromUtf8(feature.text), TextStyle::body, true);
    SetupStyle::makeSecondary(*text);
    texts->addWidget(text);
    // The only stretch in the row, so the texts take the width the symbol column leaves.
    layout->addLayout(texts, 1);
    return row;
}

} // namespace

WelcomeStep::WelcomeStep(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("welcomeStep"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    // The colour is passed as a function of the palette, not as a fixed value; green has to be
    // resolved against a palette first, hence the lambda.
    layout->addWidget(new SetupSymbol(QStringLiteral("leaf.fill"), 44,
                                      [](const QPalette& palette) { return UiColor::green().resolve(palette); }));
    layout->addWidget(new StepHeader(
        QStringLiteral("Welcome to Wrenfold"),
        QStringLiteral("Your whole study life in one window. Setting it up takes about three minutes, and you can "
                       "skip anything.")));
    auto* features = new QVBoxLayout;
    features->setSpacing(12);
    for (const WelcomeFeature& feature : kWelcomeFeatures)
        features->addWidget(welcomeFeatureRow(feature));
    layout->addLayout(features);
    // Takes up spare height, which keeps the privacy note at the bottom of a tall page.
    layout->addStretch(1);
    QLabel* privacy = SetupStyle::label(
        QStringLiteral("Everything stays on this computer. Wrenfold has no account and sends your data nowhere."),
        TextStyle::caption, true);
    SetupStyle::makeSecondary(*privacy);
    layout->addWidget(privacy);
}

} // namespace wren
