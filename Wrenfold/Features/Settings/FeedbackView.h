#pragma once

#include <QDialog>
#include <QDir>
#include <QString>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace wren {

class AppModel;
class DisclosureButton;
class UrlOpener;

/// The "Send Feedback" sheet: the student's message and, if asked, a diagnostics report, handed to the mail app
/// as a prepared mail; nothing is sent from here. The report is built afresh whenever it is shown, copied or
/// mailed, never kept. When no mail app can take the mail the sheet stays open with the message and says where
/// to send it instead.
class FeedbackView final : public QDialog
{
    Q_OBJECT

public:
    static constexpr int sheetWidth = 520;

    /// `model` and `opener` outlive the sheet; `homePath` is shortened to "~" in the report.
    FeedbackView(AppModel& model, UrlOpener& opener, QWidget* parent, QString homePath = QDir::homePath());

    /// The report as it would go out now.
    QString diagnosticsText() const;

    QPlainTextEdit* messageEdit() const { return m_message; }
    QCheckBox* diagnosticsToggle() const { return m_include; }
    DisclosureButton* detailsButton() const { return m_details; }
    QPlainTextEdit* preview() const { return m_preview; }
    QPushButton* copyButton() const { return m_copy; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* mailButton() const { return m_mail; }
    QLabel* noMailNote() const { return m_noMail; }

    /// "Copy Diagnostics": the fresh report onto the clipboard, whether or not the mail will carry it.
    void copyDiagnostics();
    /// "Open in Mail".
    void openInMail();

private:
    void showDetails(bool expanded);

    AppModel& m_model;
    UrlOpener& m_opener;
    QString m_homePath;
    QPlainTextEdit* m_message;
    QCheckBox* m_include;
    DisclosureButton* m_details;
    QWidget* m_detailsPart;
    QPlainTextEdit* m_preview;
    QPushButton* m_copy;
    QPushButton* m_cancel;
    QPushButton* m_mail;
    QLabel* m_noMail;
};

} // namespace wren
