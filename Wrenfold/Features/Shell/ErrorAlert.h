#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>

class QWidget;

namespace wren {

class LibraryModel;

/// The application's one error alert, "Something went wrong", over the window of `host`. It follows
/// `LibraryModel::errorMessage` alone: shown while a text is set (a newer text replaces the one shown), gone
/// when it is cleared, and OK clears it. While the window is hidden it waits and shows when the window does.
class ErrorAlert final : public QObject
{
    Q_OBJECT

public:
    static QString title() { return QStringLiteral("Something went wrong"); }

    /// `library` outlives the alert.
    ErrorAlert(LibraryModel& library, QWidget* host);
    ~ErrorAlert() override;

    /// The alert on screen, if any.
    QMessageBox* box() const { return m_box; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sync();
    void finished();

    LibraryModel& m_library;
    QWidget* m_host;
    QPointer<QMessageBox> m_box;
    bool m_dismissing = false;
};

} // namespace wren
