/*
 * Lets the user write a message, look at the diagnostics and hand both to a mail app as a link.
 * The preview, the clipboard and the mail all take their report from diagnosticsText(), which asks
 * the model anew on each call. The dialog accepts itself only after openInMail() finds the link
 * delivered; otherwise it stays open with the message intact and shows a note with the address.
 * The parts that start hidden change the dialog's height, so the methods that show them call
 * adjustSize().
 */
#include "Features/Settings/FeedbackView.h"

#include "Features/Shared/DisclosureButton.h"
#include "Features/Shared/FormSection.h"
#include "Features/Shared/UiColor.h"
#include "Models/AppModel.h"
#include "Platform/UrlOpener.h"
#include "WrenCore/Diagnostics.h"
#include "WrenCore/FeedbackMail.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wren {

namespace {

/// The message editor's frame: a rounded line in the quaternary colour around a frameless editor.
class FeedbackEditorFrame final : public QWidget
{
public:
    FeedbackEditorFrame(QWidget* editor, QWidget* parent) : QWidget(parent)
    {
        auto* layout = new QVBoxLayout(this);
        // The inset keeps the editor off the line, since a child widget is painted over its
        // parent.
        layout->setContentsMargins(4, 4, 4, 4);
        layout->addWidget(editor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(UiColor::quaternary(palette()), 1.0));
        painter.setBrush(Qt::NoBrush);
        // A pen 1 wide is centred on its path, so half of it falls outside. Moving the path in by
        // 0.5 keeps it all within the widget: at width 100 it runs from 0.5 to 99.5 and covers 0
        // to 100.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }
};

QPushButton* feedbackButton(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    // Buttons in a QDialog are auto-default unless told otherwise, and a focused one would then
    // take over Enter. With this off, the default stays with the button that is given it
    // explicitly.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// The model and the opener are kept as references and must outlive the dialog. The home path is
// kept only to be passed to the diagnostics text.
FeedbackView::FeedbackView(AppModel& model, UrlOpener& opener, QWidget* parent, QString homePath)
    : QDialog(parent), m_model(model), m_opener(opener), m_homePath(std::move(homePath))
{
    setObjectName(QStringLiteral("feedback"));
    setWindowTitle(tr("Send Feedback"));
    setWindowModality(Qt::WindowModal);
    // The width is fixed, so adjustSize() later changes only the height.
    setFixedWidth(sheetWidth);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(12);

    auto* title = new QLabel(tr("Send Feedback"), this);
    title->setTextFormat(Qt::PlainText);
    TextStyle(TextStyle::title2, QFont::Bold).apply(*title);
    layout->addWidget(title);
    layout->addWidget(FormSection::makeNote(
        tr("What happened, what you expected, or what you'd change. Thank you for testing Wrenfold!"), TextStyle::body,
        std::nullopt, this));

    m_message = new QPlainTextEdit(this);
    m_message->setObjectName(QStringLiteral("feedbackMessage"));
    m_message->setAccessibleName(tr("Feedback"));
    m_message->setFrameShape(QFrame::NoFrame);
    // Tab moves on to the next control instead of typing a tab character, so keyboard users can
    // leave the editor.
    m_message->setTabChangesFocus(true);
    TextStyle(TextStyle::body).apply(*m_message);
    auto* frame = new FeedbackEditorFrame(m_message, this);
    frame->setMinimumHeight(140);
    layout->addWidget(frame);

    m_include = new QCheckBox(tr("Include diagnostics (no personal data)"), this);
    m_include->setObjectName(QStringLiteral("includeDiagnostics"));
    layout->addWidget(m_include);

    m_details = new DisclosureButton(tr("What diagnostics include"), this);
    m_details->setObjectName(QStringLiteral("diagnosticsDetails"));
    layout->addWidget(m_details);
    m_detailsPart = new QWidget(this);
    auto* details = new QVBoxLayout(m_detailsPart);
    details->setContentsMargins(0, 0, 0, 0);
    details->setSpacing(6);
    m_preview = new QPlainTextEdit(m_detailsPart);
    m_preview->setObjectName(QStringLiteral("diagnosticsPreview"));
    m_preview->setReadOnly(true);
    // setReadOnly() sets interaction flags of its own, so these must come after it. They add
    // selection by keyboard.
    m_preview->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_preview->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_preview->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_preview->setFixedHeight(120);
    m_preview->setFont(TextStyle(TextStyle::caption).font(QFontDatabase::systemFont(QFontDatabase::FixedFont)));
    details->addWidget(m_preview);
    details->addWidget(FormSection::makeNote(tr("Versions, how many items you have and which permissions are on. "
                                                "Never your task titles, course names, notes or habits."),
                                             TextStyle::caption, std::nullopt, m_detailsPart));
    m_detailsPart->hide();
    layout->addWidget(m_detailsPart);

    auto* buttons = new QHBoxLayout;
    m_copy = feedbackButton(tr("Copy Diagnostics"), QStringLiteral("copyDiagnostics"), this);
    m_cancel = feedbackButton(tr("Cancel"), QStringLiteral("cancelFeedback"), this);
    m_mail = feedbackButton(tr("Open in Mail"), QStringLiteral("openInMail"), this);
    m_mail->setDefault(true);
    buttons->addWidget(m_copy);
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_mail);
    layout->addLayout(buttons);

    const QString address(FeedbackMail::address);
    layout->addWidget(FormSection::makeNote(tr("Opens a new email to ") + address +
                                                tr(" in your mail app. Nothing is sent until you press Send there."),
                                            TextStyle::caption, std::nullopt, this));
    m_noMail = FormSection::makeNote(tr("No mail app is set up to open this. Copy your message and send it to ") +
                                         address + QStringLiteral("."),
                                     TextStyle::callout, AppliedTextColors::variant(UiColor::orange()), this);
    m_noMail->setObjectName(QStringLiteral("noMailApp"));
    // Selectable text lets the user copy the address when no mail app opens.
    m_noMail->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_noMail->hide();
    layout->addWidget(m_noMail);

    connect(m_details, &QToolButton::toggled, this, &FeedbackView::showDetails);
    connect(m_copy, &QPushButton::clicked, this, &FeedbackView::copyDiagnostics);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_mail, &QPushButton::clicked, this, &FeedbackView::openInMail);
    // The message takes the focus, so the user can type as soon as the sheet opens.
    m_message->setFocus();
}

QString FeedbackView::diagnosticsText() const
{
    return m_model.diagnostics().text(m_homePath);
}

void FeedbackView::showDetails(bool expanded)
{
    // The report is built only on opening, so each opening shows current values. Closing leaves
    // the old text in the hidden preview, where the next opening replaces it.
    if (expanded)
        m_preview->setPlainText(diagnosticsText());
    m_detailsPart->setVisible(expanded);
    adjustSize();
}

void FeedbackView::copyDiagnostics()
{
    // One report serves both the clipboard and the preview, so what the user sees is exactly what
    // was copied. A closed preview is skipped because showDetails() fills it on opening.
    const QString report = diagnosticsText();
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(report);
    if (m_detailsPart->isVisible())
        m_preview->setPlainText(report);
    m_copy->setText(tr("Copied"));
}

void FeedbackView::openInMail()
{
    // With the box unticked the report isn't built at all, and the link is made without one. An
    // empty optional, not an empty string, says so.
    const std::optional<QString> diagnostics =
        m_include->isChecked() ? std::optional<QString>(diagnosticsText()) : std::nullopt;
    const std::optional<QUrl> link =
        FeedbackMail::url(QCoreApplication::applicationVersion(), m_message->toPlainText(), diagnostics);
    // The link goes out as built: a round trip through text would turn its escaped "+" into a space. It is
    // always handed over, since the handler lookup can miss one; the sheet only closes when both agree that a
    // mail app took it, so the message is never lost to a missing handler.
    bool delivered = false;
    // Without a link nothing is opened and the attempt counts as undelivered. canOpen() is asked
    // only if open() reported success: true from open() and false from canOpen() still leaves the
    // sheet open.
    if (link) {
        const bool opened = m_opener.open(*link);
        delivered = opened && m_opener.canOpen(*link);
    }
    if (delivered) {
        accept();
        return;
    }
    // The note stays visible during further tries, and the dialog grows to make room for it.
    m_noMail->show();
    adjustSize();
}

} // namespace wren
