/*
 * Builds a modal window around an embedded Qt file dialog, runs it, and turns the outcome into an
 * absolute folder path or nothing.
 */
#include "Models/FolderChooser.h"

#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>

namespace wren {

std::optional<QString> FolderChooser::chooseFolder(const Request& request)
{
    // The file dialog sits inside a plain dialog so a message can stand above the folder view.
    QDialog window(m_parent);
    window.setWindowTitle(request.title);
    auto* layout = new QVBoxLayout(&window);
    if (request.message) {
        auto* message = new QLabel(*request.message, &window);
        message->setWordWrap(true);
        layout->addWidget(message);
    }
    auto* dialog = new QFileDialog(&window, request.title, request.startFolder);
    // A QFileDialog is a window of its own by default; this flag makes it an ordinary child that
    // the layout can hold. A native dialog could not be embedded like this.
    dialog->setWindowFlags(Qt::Widget);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setLabelText(QFileDialog::Accept, request.acceptLabel);
    layout->addWidget(dialog);
    // Passes the inner dialog's result code on, so exec below returns what the file dialog ended
    // with.
    QObject::connect(dialog, &QFileDialog::finished, &window, &QDialog::done);

    if (window.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog->selectedFiles();
    if (chosen.isEmpty())
        return std::nullopt;
    return QFileInfo(chosen.first()).absoluteFilePath();
}

} // namespace wren
