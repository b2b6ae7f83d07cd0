/*
 * Builds the focus tab and keeps its controls in step with two owners of state: the session
 * controller for the idle grace and the user defaults for the sounds. A pick or click writes
 * straight to its owner, and the controls are filled by reading back in showIdleGrace and
 * showSounds, which run once at the end of construction and again on the owners' change signals.
 * The tab keeps no copy of a setting, so a preview plays what the defaults hold at that moment. A
 * missing or unknown stored style becomes a fixed fallback in the helpers at the top.
 */
#include "Features/Settings/FocusSettings.h"

#include "Features/Settings/ShellExtensionRow.h"

#include "Features/Focus/Feedback/CountdownBeep.h"
#include "Features/Focus/Feedback/DeathSound.h"
#include "Features/Focus/Feedback/SessionFeedback.h"
#include "Features/Focus/Feedback/SoundPreview.h"
#include "Features/Focus/Timer/SessionStatus.h"
#include "Features/Settings/NotificationStatusRow.h"
#include "Features/Settings/ShellExtensionRow.h"
#include "Features/Shared/ComboBoxValue.h"
#include "Features/Shared/FormSection.h"
#include "Features/Shared/SymbolIcon.h"
#include "WrenCore/Focus/IdleRule.h"
#include "WrenCore/Focus/SessionController.h"
#include "WrenCore/UserDefaults.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace wren {

namespace {

// The button shows an icon and no text, so the help doubles as its accessible name; without it a
// screen reader would have nothing to read out.
QToolButton* makePreviewButton(const QString& help, const QString& objectName, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setIcon(SymbolIcon::icon(QStringLiteral("play.fill")));
    button->setToolTip(help);
    button->setAccessibleName(help);
    button->setAutoRaise(true);
    return button;
}

/// A picker and its preview button side by side, labelled; the whole row enables together.
QWidget* makeSoundRow(const QString& title, QComboBox* picker, QToolButton* preview, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(title, row);
    label->setTextFormat(Qt::PlainText);
    // The desktop's reader names a combo box by the label it is the buddy of.
    label->setBuddy(picker);
    layout->addWidget(label);
    layout->addStretch();
    layout->addWidget(picker);
    layout->addWidget(preview);
    // Both controls must be children of the row: disabling the row in showSounds greys out its
    // descendants, the picker and preview included.
    picker->setParent(row);
    preview->setParent(row);
    picker->setAccessibleName(title);
    return row;
}

// A missing key counts as on, so only a stored false switches the sound or the beep off.
bool feedbackFlag(const UserDefaults& defaults, const QString& key)
{
    // The session feedback registers these defaults; a tab shown without it still starts from them.
    return defaults.optionalBool(key).value_or(true);
}

// Two steps can come up empty, the key being absent or its string naming no style, and both end in
// softPluck. Callers therefore get a usable style whatever is stored.
CountdownBeep::Style storedBeepStyle(const UserDefaults& defaults)
{
    const std::optional<QString> raw = defaults.string(SessionFeedback::countdownBeepStyleKey);
    return (raw ? fromString<CountdownBeep::Style>(*raw) : std::nullopt).value_or(CountdownBeep::Style::softPluck);
}

// Same reading as storedBeepStyle, with shatter as the fallback.
DeathSound::Style storedDeathStyle(const UserDefaults& defaults)
{
    const std::optional<QString> raw = defaults.string(SessionFeedback::deathSoundStyleKey);
    return (raw ? fromString<DeathSound::Style>(*raw) : std::nullopt).value_or(DeathSound::Style::shatter);
}

} // namespace

FocusSettings::FocusSettings(SessionController& controller, UserDefaults& defaults, SoundPreview& preview,
                             NotificationCenter& notifications, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_defaults(defaults)
{
    setObjectName(QStringLiteral("focusSettings"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(18);

    // Where the front window cannot be read the away guard and the idle pause are off; the tab says so.
    // On GNOME the extension the Allowed Apps tab offers lets it see: the note says where.
    QString blindText = SessionStatus::blindText();
    if (ShellExtensionRow::wanted(DesktopSession::kind(), qEnvironmentVariable("XDG_CURRENT_DESKTOP")))
        blindText += QLatin1Char(' ') + ShellExtensionRow::focusTabHint();
    // The note is built even where the front window can be read; only its visibility changes, so
    // it can come and go while the tab is open.
    m_blindNote = FormSection::makeNote(blindText, TextStyle::callout, std::nullopt, this);
    m_blindNote->setObjectName(QStringLiteral("awayGuardOff"));
    layout->addWidget(m_blindNote);

    auto* idle = new FormSection({}, this);
    m_idle = new QComboBox(idle);
    m_idle->setObjectName(QStringLiteral("idlePicker"));
    ComboBoxValue::expose(*m_idle);
    // Each item carries its seconds as a double. That is what the pick hands to setIdleGrace and
    // what showIdleGrace searches for, so label and value can't drift apart.
    for (double seconds : IdleRule::graceOptions)
        m_idle->addItem(IdleRule::label(seconds), seconds);
    const QString idleTitle = tr("Stop the countdown after no activity for");
    m_idle->setAccessibleName(idleTitle);
    idle->addRow(idleTitle, m_idle);
    idle->addRow(FormSection::makeNote(
        tr("Your tree only grows while you're using the computer. If there's no keyboard, mouse or trackpad input "
           "for this long, the countdown stops (the idle time still counts) and starts again as soon as you're "
           "back."),
        TextStyle::callout, std::nullopt, idle));
    layout->addWidget(idle);

    auto* sound = new FormSection({}, this);
    m_sounds = new QCheckBox(tr("Play sounds"), sound);
    m_sounds->setObjectName(QStringLiteral("playSounds"));
    sound->addRow(m_sounds);
    m_beep = new QCheckBox(tr("Countdown beep before the tree dies"), sound);
    m_beep->setObjectName(QStringLiteral("countdownBeep"));
    sound->addRow(m_beep);
    m_beepStyle = new QComboBox(sound);
    m_beepStyle->setObjectName(QStringLiteral("beepStyle"));
    ComboBoxValue::expose(*m_beepStyle);
    // The title is for the eye; the item's data is the string that goes into the defaults, the
    // same form showSounds looks up.
    for (CountdownBeep::Style style : CountdownBeep::allStyles)
        m_beepStyle->addItem(CountdownBeep::title(style), CountdownBeep::toString(style));
    m_beepPreview = makePreviewButton(tr("Hear the last 6 seconds"), QStringLiteral("beepPreview"), sound);
    m_beepRow = makeSoundRow(tr("Beep sound"), m_beepStyle, m_beepPreview, sound);
    sound->addRow(m_beepRow);
    m_deathStyle = new QComboBox(sound);
    m_deathStyle->setObjectName(QStringLiteral("deathStyle"));
    ComboBoxValue::expose(*m_deathStyle);
    for (DeathSound::Style style : DeathSound::allStyles)
        m_deathStyle->addItem(DeathSound::title(style), DeathSound::toString(style));
    m_deathPreview = makePreviewButton(tr("Hear it"), QStringLiteral("deathPreview"), sound);
    m_deathRow = makeSoundRow(tr("Tree dies sound"), m_deathStyle, m_deathPreview, sound);
    // One width for both menus, so they line up under each other.
    const int pickerWidth = std::max(m_beepStyle->sizeHint().width(), m_deathStyle->sizeHint().width());
    // The size hint of a combo box depends on its items, so the width is measured after both menus
    // are filled. With hints of 120 and 150, both get a minimum of 150.
    m_beepStyle->setMinimumWidth(pickerWidth);
    m_deathStyle->setMinimumWidth(pickerWidth);
    sound->addRow(m_deathRow);
    m_notifications = new NotificationStatusRow(notifications, sound);
    sound->addRow(m_notifications);
    layout->addWidget(sound);
    layout->addStretch();

    // QComboBox::activated comes from the user's choice and not from setCurrentIndex, so showing a
    // grace never writes it back to the controller.
    connect(m_idle, &QComboBox::activated, this,
            [this](int index) { m_controller.setIdleGrace(m_idle->itemData(index).toDouble()); });
    // QCheckBox::clicked likewise stays quiet on setChecked. The handlers only write; ticks and
    // greyed rows are brought up to date by showSounds when the defaults report the change.
    connect(m_sounds, &QCheckBox::clicked, this,
            [this](bool on) { m_defaults.set(SessionFeedback::soundsEnabledKey, on); });
    connect(m_beep, &QCheckBox::clicked, this,
            [this](bool on) { m_defaults.set(SessionFeedback::countdownBeepEnabledKey, on); });
    connect(m_beepStyle, &QComboBox::activated, this, [this](int index) {
        m_defaults.set(SessionFeedback::countdownBeepStyleKey, m_beepStyle->itemData(index).toString());
    });
    connect(m_deathStyle, &QComboBox::activated, this, [this](int index) {
        m_defaults.set(SessionFeedback::deathSoundStyleKey, m_deathStyle->itemData(index).toString());
    });
    // The style is read from the defaults at the click, not when connecting, so a preview follows
    // the latest pick. The lambda holds a reference to the preview object, which is why that
    // object has to outlive the tab.
    connect(m_beepPreview, &QToolButton::clicked, this,
            [this, &preview] { preview.playBeeps(storedBeepStyle(m_defaults)); });
    connect(m_deathPreview, &QToolButton::clicked, this,
            [this, &preview] { preview.playDeath(storedDeathStyle(m_defaults)); });

    connect(&controller, &SessionController::idleGraceChanged, this, &FocusSettings::showIdleGrace);
    // The signal covers later changes only; the direct call after it sets the state the tab opens
    // with.
    connect(&controller, &SessionController::isFrontmostAppKnownChanged, this,
            [this] { m_blindNote->setVisible(!m_controller.isFrontmostAppKnown()); });
    m_blindNote->setVisible(!m_controller.isFrontmostAppKnown());
    // The defaults report changes to other settings too, so the key's prefix decides. A sound key
    // stored under another prefix would no longer refresh these controls.
    connect(&defaults, &UserDefaults::changed, this, [this](const QString& key) {
        if (key.startsWith(QLatin1String("feedback.")))
            showSounds();
    });
    // Both run last because they write to widgets that must already exist and pickers that must
    // already have their items.
    showIdleGrace();
    showSounds();
}

void FocusSettings::showIdleGrace()
{
    // findData gives -1 when no item holds the controller's value, and index -1 clears the
    // selection. The blocker keeps that from going out as a change of the picker.
    const QSignalBlocker blocker(m_idle);
    // A grace that is no option (a restored snapshot) selects nothing until the student picks one.
    m_idle->setCurrentIndex(m_idle->findData(m_controller.idleGrace()));
}

// Reads all sound settings again whichever key changed, then sets values first and enabled states
// after. With sounds off and beep on, the beep box stays ticked but greyed and both sound rows are
// greyed; with sounds on and beep off, only the beep's own row is.
void FocusSettings::showSounds()
{
    const bool sounds = feedbackFlag(m_defaults, SessionFeedback::soundsEnabledKey);
    const bool beep = feedbackFlag(m_defaults, SessionFeedback::countdownBeepEnabledKey);
    {
        const QSignalBlocker soundsBlocker(m_sounds);
        const QSignalBlocker beepBlocker(m_beep);
        const QSignalBlocker beepStyleBlocker(m_beepStyle);
        const QSignalBlocker deathStyleBlocker(m_deathStyle);
        m_sounds->setChecked(sounds);
        m_beep->setChecked(beep);
        // Looks up the resolved style and not the raw string, so an unknown stored value shows the
        // fallback that the preview would play, instead of an empty picker.
        m_beepStyle->setCurrentIndex(m_beepStyle->findData(CountdownBeep::toString(storedBeepStyle(m_defaults))));
        m_deathStyle->setCurrentIndex(m_deathStyle->findData(DeathSound::toString(storedDeathStyle(m_defaults))));
    }
    // Enabling alone changes here, never the stored flags, so switching sounds back on brings the
    // earlier beep choice back.
    m_beep->setEnabled(sounds);
    m_beepRow->setEnabled(sounds && beep);
    m_deathRow->setEnabled(sounds);
}

} // namespace wren
