#pragma once

#include "Features/Focus/ArtWidgets/TreeInputs.h"

#include <QPixmap>
#include <QSize>
#include <QWidget>

#include <optional>

namespace wren {

class ArtEnvironment;
class Clock;
class TreeAnimator;

/// The plant view: the one widget through which a screen shows a session's plant or animal. It hosts a
/// `TreeAnimator`, tells it when it is shown or hidden, draws its 200 × 200 frame with room around it (24 points
/// left, right and above, 56 below, so the size hint is 248 × 280), keeps the still frame until an input, the size,
/// the pixel ratio or the palette changes, and speaks the animator's label as its accessible name.
class TreeView final : public QWidget
{
    Q_OBJECT

public:
    /// `clock` and `environment` outlive the view.
    TreeView(const Clock& clock, ArtEnvironment& environment, QWidget* parent = nullptr);
    ~TreeView() override;

    void setInputs(const TreeInputs& inputs);
    const TreeInputs& inputs() const;
    TreeAnimator& animator() const { return *m_animator; }

    /// Where the 200 × 200 frame lies in the widget.
    QRectF frameRect() const;
    /// How often the still frame was drawn afresh (for the tests of its cache).
    int stillFrameRenders() const { return m_stillFrameRenders; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct StillKey
    {
        quint64 frameSerial = 0;
        QSize size;
        qreal devicePixelRatio = 1;
        bool dark = false;
        bool operator==(const StillKey&) const = default;
    };

    void animatorChanged();

    TreeAnimator* m_animator;
    quint64 m_frameSerial = 0;
    QPixmap m_still;
    std::optional<StillKey> m_stillKey;
    int m_stillFrameRenders = 0;
};

} // namespace wren
