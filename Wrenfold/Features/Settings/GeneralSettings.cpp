/*
 * Builds the general tab and ties its shortcut picker to the app model. A pick goes to the model,
 * and the model's change signal moves the picker, so a change made elsewhere takes the same path.
 * The status row works out whether a warning is due; this code copies its text into the picker's
 * accessible description whenever one of the signals that can alter it arrives.
 */
#include "Features/Settings/GeneralSettings.h"

#include "Features/Settings/LoginItemToggle.h"
#include "Features/Settings/ShortcutStatusRow.h"
#include "Features/Shared/AccessibleDescription.h"
#include "Features/Shared/BindCommandHelp.h"
#include "Features/Shared/ComboBoxValue.h"
#include "Features/Shared/FormSection.h"
#include "Models/AppModel.h"
#include "Models/SetupModel.h"
#include "Platform/CaptureShortcut.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace wren {

GeneralSettings::GeneralSettings(AppModel& model, LoginItem& loginItem, bool isX11, BindCommandHelp* bindHelp,
                                 QWidget* parent)
    : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("generalSettings"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(18);

    auto* capture = new FormSection(tr("Capture bar"), this);
    m_picker = new QComboBox(capture);
    m_picker->setObjectName(QStringLiteral("shortcutPicker"));
    ComboBoxValue::expose(*m_picker);
    m_picker->setAccessibleName(tr("Shortcut"));
    // The enum travels as a plain int in the item's data. The pick casts it back and showShortcut
    // searches for the same int, so the two conversions must stay a pair.
    for (CaptureShortcut shortcut : CaptureShortcuts::allCases)
        m_picker->addItem(label(shortcut), QVariant::fromValue(int(shortcut)));
    m_picker->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    capture->addRow(tr("Shortcut"), m_picker);
    m_status = new ShortcutStatusRow(model, isX11, bindHelp, capture);
    capture->addRow(m_status);
    capture->addRow(FormSection::makeNote(
        tr("Type and press Return. Pick Task, Assignment or Exam in the box (Shift+Ctrl+T, Shift+Ctrl+A, "
           "Shift+Ctrl+E). A leading ! (Ctrl+U) means high priority; dates like \u201cfriday\u201d or "
           "\u201c3 nov\u201d set the due day; a course code or name picks the course."),
        TextStyle::caption, std::nullopt, capture));
    layout->addWidget(capture);

    auto* startup = new FormSection(tr("Startup"), this);
    m_login = new LoginItemToggle(loginItem, startup);
    startup->addRow(m_login);
    // Without a set-up model the button is never made and m_setup stays null, which callers of
    // setupButton have to expect.
    if (SetupModel* setup = model.setup()) {
        m_setup = new QPushButton(tr("Show the Setup Again\u2026"), startup);
        m_setup->setObjectName(QStringLiteral("showSetupAgain"));
        connect(m_setup, &QPushButton::clicked, this, [setup] { setup->open(SetupStep::welcome); });
        auto* row = new QHBoxLayout;
        row->addWidget(m_setup);
        row->addStretch();
        // The holder turns the button and its stretch into a single widget for the section, so the
        // button keeps its natural width at the leading edge.
        auto* holder = new QWidget(startup);
        holder->setLayout(row);
        row->setContentsMargins(0, 0, 0, 0);
        startup->addRow(holder);
    }
    layout->addWidget(startup);
    layout->addStretch();

    // Only the student's pick writes; the model's own changes (a set-up elsewhere) just move the picker.
    connect(m_picker, &QComboBox::activated, this, [this](int index) {
        m_model.setCaptureShortcut(CaptureShortcut(m_picker->itemData(index).toInt()));
    });
    connect(&model, &AppModel::captureShortcutChanged, this, &GeneralSettings::showShortcut);
    // After the status row's own connections, so it has followed the change when the picker reads it.
    connect(&model, &AppModel::captureShortcutChanged, this, &GeneralSettings::describeShortcut);
    // A warning can appear or go while the chosen shortcut stays the same, so following
    // captureShortcutChanged alone would leave an old description.
    connect(&model, &AppModel::shortcutWorksChanged, this, &GeneralSettings::describeShortcut);
    // The help object is taken from the row, since the bindHelp argument may be null.
    connect(m_status->bindHelp(), &BindCommandHelp::gnomeChanged, this, &GeneralSettings::describeShortcut);
    showShortcut();
    describeShortcut();
}

// Sets the description on each call, to an empty string when no warning shows, so that an earlier
// warning doesn't linger.
void GeneralSettings::describeShortcut()
{
    // Taken keys read "Shortcut combo box. Ctrl+Alt+Space.", word for word as working ones, and the warning under
    // the picker is a label beside nothing a reader focuses: it is the picker's description while it shows.
    const QString description =
        m_status->shows() == ShortcutStatusRow::Shows::warning ? m_status->text() : QString();
    AccessibleDescription::set(*m_picker, description);
}

void GeneralSettings::showShortcut()
{
    // Moving the picker to the model's value must not look like a change made in the picker.
    const QSignalBlocker blocker(m_picker);
    m_picker->setCurrentIndex(m_picker->findData(int(m_model.captureShortcut())));
}

} // namespace wren
