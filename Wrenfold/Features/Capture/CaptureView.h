#pragma once

#include "Features/Capture/CaptureBoxStyle.h"
#include "Features/Capture/CapturePreview.h"
#include "WrenCore/Calendar.h"

#include <QString>
#include <QWidget>

#include <functional>

class QButtonGroup;
class QLabel;
class QPainter;
class QRectF;

namespace wren {

class CaptureDraft;
class Clock;
class LibraryModel;
class SpokenNotice;
class SubmitTextView;

/// Draws the card of the capture box inside `rect`, leaving `style.margin` around it for the shadow.
void paintCaptureBox(QPainter& painter, const QRectF& rect, const CaptureBoxStyle& style);

/// The content of the quick-capture panel: leaf icon and entry field, kind picker, one status line. Holds no
/// state of its own: it shows the draft and edits its text and kind.
class CaptureView final : public QWidget
{
    Q_OBJECT

public:
    enum class Status { confirmation, error, preview, hint };

    static const QString placeholderText;
    static const QString hintText;

    /// `draft`, `library` and `clock` outlive the view. `calendar` gives the user's calendar at each render.
    CaptureView(CaptureDraft& draft, const LibraryModel& library, const Clock& clock,
                std::function<Calendar()> calendar, QWidget* parent = nullptr);

    /// Return in the field.
    std::function<void()> onSubmit;
    /// Esc in the field.
    std::function<void()> onCancel;

    SubmitTextView* field() const { return m_field; }
    QLabel* statusLabel() const { return m_statusLabel; }
    /// Speaks the outcome of a save to a screen reader.
    SpokenNotice* notice() const { return m_notice; }
    Status status() const { return m_status; }
    /// The whole status text; the label shows it on one line, a preview's title cut first where it is too long.
    const QString& statusText() const { return m_statusText; }

    /// Recomputes the status line; the preview reads the clock each time.
    void refreshStatus();

    /// Whether a compositing manager runs: the box then has a see-through margin with a shadow, otherwise it
    /// fills the window on an opaque background.
    bool isComposited() const { return m_composited; }
    void setComposited(bool composited);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyText();
    void applyKind();
    void applyIcons();
    void elideStatus();

    CaptureDraft& m_draft;
    const LibraryModel& m_library;
    const Clock& m_clock;
    std::function<Calendar()> m_calendar;

    SubmitTextView* m_field = nullptr;
    QLabel* m_leaf = nullptr;
    QButtonGroup* m_kinds = nullptr;
    QLabel* m_statusIcon = nullptr;
    QLabel* m_statusLabel = nullptr;
    SpokenNotice* m_notice = nullptr;
    Status m_status = Status::hint;
    QString m_statusText;
    /// The preview's halves while the status line shows one.
    std::optional<CapturePreview::Line> m_preview;
    bool m_composited = true;
};

} // namespace wren
