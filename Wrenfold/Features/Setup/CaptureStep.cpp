#include "Features/Setup/CaptureStep.h"

#include "Features/Shared/ShortcutWarning.h"
#include "Features/Shared/BindCommandHelp.h"
#include "Features/Setup/SetupStyle.h"
#include "Features/Setup/SetupSymbol.h"
#include "Features/Setup/SetupText.h"
#include "Features/Setup/StepHeader.h"
#include "Features/Shared/AccessibleDescription.h"
#include "Features/Shared/AccessibleRole.h"
#include "Features/Shared/ComboBoxValue.h"
#include "Features/Shared/ItemKindText.h"
#include "Features/Shared/SegmentedControl.h"
#include "Features/Shared/SpokenNotice.h"
#include "Features/Shared/SubmitLineEdit.h"
#include "Features/Shared/UiColor.h"
#include "Models/AppModel.h"
#include "Models/LibraryModel.h"
#include "Platform/CaptureShortcut.h"
#include "WrenCore/Clock.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace wren {

namespace {

/// The texts either side of the key cap on the shortcut's line.
const QString keyLineLead = QStringLiteral("From any app, press");
const QString keyLineTail = QStringLiteral("to open the capture box.");
const QString stepText =
    QStringLiteral("Whenever something comes up, write it down without leaving what you're doing.");

/// The shortcut's keys, monospaced and bold on a faint rounded plate.
class SetupKeyCap final : public QLabel
{
public:
    SetupKeyCap()
    {
        setTextFormat(Qt::PlainText);
        QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSizeF(TextStyle(TextStyle::body).font().pointSizeF());
        font.setBold(true);
        setFont(font);
        setContentsMargins(6, 2, 6, 2);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath plate;
        plate.addRoundedRect(QRectF(rect()), 5, 5);
        painter.fillPath(plate, UiColor::quaternary(palette()));
        painter.end();
        QLabel::paintEvent(event);
    }
};

/// A symbol and a wrapping text in one colour.
QWidget* captureNote(const QString& symbol, const ThemeColor& color, QLabel* text)
{
    auto* note = new QWidget;
    auto* layout = new QHBoxLayout(note);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    const int size = qRound(TextStyle(TextStyle::body).nominalPixels() * 1.3);
    layout->addWidget(new SetupSymbol(symbol, size, [color](const QPalette& palette) { return color.resolve(palette); }),
                      0, Qt::AlignTop);
    text->setWordWrap(true);
    SetupStyle::tint(*text, color);
    layout->addWidget(text, 1);
    return note;
}

QStringList captureKindNames()
{
    QStringList names;
    for (Item::Kind kind : Item::allKinds)
        names.append(ItemKindText::name(kind));
    return names;
}

} // namespace

CaptureStep::CaptureStep(LibraryModel& library, AppModel& model, bool isX11, QWidget* parent,
                         BindCommandHelp* bindHelp)
    : QWidget(parent), m_library(library), m_model(model), m_isX11(isX11), m_keyLine(new QWidget),
      m_key(new SetupKeyCap), m_warningText(SetupStyle::label(QString(), TextStyle::body)),
      m_shortcutRow(new QWidget), m_shortcutPicker(new QComboBox(m_shortcutRow)),
      m_kind(new SegmentedControl(QStringLiteral("Type"), captureKindNames())), m_field(new SubmitLineEdit),
      m_capture(new QPushButton(QStringLiteral("Capture"))), m_resultText(SetupStyle::label(QString(), TextStyle::body)),
      m_failureText(SetupStyle::label(QString(), TextStyle::body))
{
    setObjectName(QStringLiteral("captureStep"));
    auto* keyLayout = new QHBoxLayout(m_keyLine);
    keyLayout->setContentsMargins(0, 0, 0, 0);
    keyLayout->setSpacing(6);
    keyLayout->addWidget(SetupStyle::label(keyLineLead, TextStyle::body));
    keyLayout->addWidget(m_key);
    keyLayout->addWidget(SetupStyle::label(keyLineTail, TextStyle::body));
    keyLayout->addStretch(1);
    // Three labels to the eye, one sentence to a reader: walked label by label, the keys in their cap came apart
    // from the words around them. The line's name says it whole, keys within, and its labels are not walked.
    AccessibleRole::set(*m_keyLine, QAccessible::StaticText, AccessibleRole::Children::hidden);
    m_warning = captureNote(QStringLiteral("exclamationmark.triangle.fill"), UiColor::orange(), m_warningText);
    m_bindHelp = bindHelp ? bindHelp : new BindCommandHelp(BindCommandHelp::standardCommand());
    m_shortcutPicker->setObjectName(QStringLiteral("shortcutPicker"));
    // As in Settings: read as "Shortcut" with the keys chosen, not the keys alone. Exposed before its name is set,
    // which already asks for the box's interface, kept for its life.
    ComboBoxValue::expose(*m_shortcutPicker);
    m_shortcutPicker->setAccessibleName(QStringLiteral("Shortcut"));
    for (CaptureShortcut shortcut : CaptureShortcuts::allCases)
        m_shortcutPicker->addItem(label(shortcut), QVariant::fromValue(int(shortcut)));
    m_shortcutPicker->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* shortcutLayout = new QHBoxLayout(m_shortcutRow);
    shortcutLayout->setContentsMargins(0, 0, 0, 0);
    shortcutLayout->setSpacing(6);
    shortcutLayout->addWidget(SetupStyle::label(QStringLiteral("Shortcut"), TextStyle::body));
    shortcutLayout->addWidget(m_shortcutPicker);
    shortcutLayout->addStretch(1);
    m_shortcutRow->hide();

    QLabel* hint = SetupStyle::label(
        QStringLiteral("Try it here. Dates like “friday” or “3 nov” set the due day, a leading ! makes it urgent, "
                       "and a course code puts it in that course."),
        TextStyle::body, true);
    SetupStyle::makeSecondary(*hint);

    m_kind->setCurrentIndex(0);
    m_field->setAccessibleName(QStringLiteral("Capture"));
    m_field->setPlaceholderText(QStringLiteral("read chapter 3 by friday"));
    m_capture->setAutoDefault(true);
    m_capture->setEnabled(false);
    auto* entry = new QHBoxLayout;
    entry->addWidget(m_field, 1);
    entry->addWidget(m_capture);
    m_result = captureNote(QStringLiteral("checkmark.circle.fill"), UiColor::green(), m_resultText);
    m_result->hide();
    m_notice = new SpokenNotice(this);
    // A refused capture reads as a warning, never as the green tick of a saved one.
    m_failure = captureNote(QStringLiteral("exclamationmark.triangle.fill"), UiColor::orange(), m_failureText);
    m_failure->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    m_header = new StepHeader(QStringLiteral("Capture a task"), stepText);
    layout->addWidget(m_header);
    layout->addWidget(m_keyLine);
    layout->addWidget(m_warning);
    layout->addWidget(m_shortcutRow);
    layout->addWidget(m_bindHelp);
    layout->addWidget(hint);
    layout->addWidget(m_kind, 0, Qt::AlignLeft);
    layout->addLayout(entry);
    layout->addWidget(m_result);
    layout->addWidget(m_failure);
    layout->addStretch(1);

    connect(m_field, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_capture->setEnabled(!SetupText::isBlank(text)); });
    connect(m_capture, &QPushButton::clicked, this, &CaptureStep::capture);
    // Return captures whatever the button says; the store refuses an empty text with its own sentence.
    connect(m_field, &SubmitLineEdit::submitted, this, &CaptureStep::capture);
    connect(&m_model, &AppModel::captureShortcutChanged, this, &CaptureStep::syncShortcut);
    connect(&m_model, &AppModel::shortcutWorksChanged, this, &CaptureStep::syncShortcut);
    // GNOME's settings changed while the step shows: the keys may be free now, or held.
    connect(m_bindHelp, &BindCommandHelp::gnomeChanged, this, &CaptureStep::syncShortcut);
    connect(m_shortcutPicker, &QComboBox::activated, this, [this](int index) {
        m_model.setCaptureShortcut(CaptureShortcut(m_shortcutPicker->itemData(index).toInt()));
    });
    syncShortcut();
}

void CaptureStep::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A warning there as the step arrives is read with the heading's description: told as a notice too, the
    // reader said all its forty words twice. Only one that appears while the step shows is told.
    m_toldWarning = m_toldWarning || !m_warning->isHidden();
}

void CaptureStep::tellWarning()
{
    if (m_toldWarning || !isVisible() || m_warning->isHidden())
        return;
    m_toldWarning = true;
    m_notice->say(m_warningText->text());
}

void CaptureStep::capture()
{
    const Item::Kind kind = Item::allKinds.at(static_cast<std::size_t>(std::max(0, m_kind->currentIndex())));
    const LibraryModel::CaptureResult result = m_library.capture(m_field->text(), kind);
    const AppEnvironment& environment = m_model.environment();
    const QString line = SetupText::captureResult(result, environment.clock.now(), environment.currentCalendar());
    (result.failure ? m_failureText : m_resultText)->setText(line);
    m_result->setVisible(!result.failure);
    m_failure->setVisible(result.failure.has_value());
    if (!result.failure)
        m_field->clear();
    m_notice->say(line);
}

void CaptureStep::syncShortcut()
{
    const CaptureShortcut shortcut = m_model.captureShortcut();
    const bool on = shortcut != CaptureShortcut::off;
    const std::optional<HotKeyAnswer>& answer = m_model.shortcutAnswer();
    // The keys the desktop actually bound, when its shortcuts service says.
    const bool bound = answer && answer->state == HotKeyAnswer::State::held && !answer->trigger.isEmpty();
    m_key->setText(bound ? answer->trigger : label(shortcut));
    const QString sentence = keyLineLead + u' ' + m_key->text() + u' ' + keyLineTail;
    // Set only when it changes: each setting tells the reader of a new name, and this runs on every answer.
    if (m_keyLine->accessibleName() != sentence)
        m_keyLine->setAccessibleName(sentence);
    // First: the help learns whether GNOME holds the keys itself (its window menu's Alt+Space).
    m_bindHelp->setShortcut(shortcut, answer && answer->state == HotKeyAnswer::State::declined);
    const bool gnomeTaken = m_bindHelp->gnomeTaken();
    // Refused on X11, answered as taken by a shortcuts service, or held by GNOME: another program holds the keys,
    // and a custom shortcut on them would never run.
    const bool taken = m_isX11 || (answer && answer->state == HotKeyAnswer::State::taken) || gnomeTaken;
    // GNOME's words name the keys of our entry there, which the student may have changed in GNOME's settings.
    m_warningText->setText(gnomeTaken ? m_bindHelp->gnomeText() : ShortcutWarning::text(label(shortcut), taken));
    const bool refused = on && !m_model.shortcutWorks();
    // The keys stay named while they are taken: the warning beside them says why they do nothing yet, and the
    // picker under it offers the others.
    m_keyLine->setVisible(on);
    // Otherwise no shortcuts service took it: how to bind the command in the desktop's own settings instead.
    m_warning->setVisible(refused && taken);
    m_bindHelp->setVisible(refused && !taken);
    m_offeredPicker = m_offeredPicker || (refused && taken);
    // The picker under the warning reads as "Shortcut" with the keys, word for word as when they work: the warning
    // is its description while it shows.
    const QString description = refused && taken ? m_warningText->text() : QString();
    AccessibleDescription::set(*m_shortcutPicker, description);
    // The heading, where the keyboard lands as the step arrives, carries the warning too: a reader says the heading
    // and its description only, so a warning there from the start went unheard.
    AccessibleDescription::set(*m_header, description.isEmpty() ? stepText : stepText + u' ' + description);
    tellWarning();
    {
        const QSignalBlocker blocker(m_shortcutPicker);
        m_shortcutPicker->setCurrentIndex(m_shortcutPicker->findData(int(shortcut)));
    }
    m_shortcutRow->setVisible(m_offeredPicker);
}

} // namespace wren
