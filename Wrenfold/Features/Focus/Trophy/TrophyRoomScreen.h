#pragma once

#include "Features/Focus/FocusContext.h"
#include "Features/Focus/Trophy/BadgesPopover.h"
#include "Features/Focus/Trophy/ForestData.h"
#include "WrenCore/Instant.h"

#include <QDialog>
#include <QPointer>

#include <memory>

namespace wren {

class TrophyForestScene;
class TrophyHeader;

/// The trophy room, the Focus page's "Your Forest" sheet: 900 wide, the header over the 330-high forest scene.
/// It rebuilds its plants, course lookup, badges and date whenever the sessions or the course lists change, never
/// on a scroll. It writes no data. Return presses "Done"; Escape closes it as every dialog does.
class TrophyRoomScreen final : public QDialog
{
    Q_OBJECT

public:
    static constexpr int sheetWidth = 900;
    static constexpr int sceneHeight = 330;

    /// `context` outlives the sheet.
    explicit TrophyRoomScreen(const FocusContext& context, QWidget* parent = nullptr);

    TrophyHeader& header() const { return *m_header; }
    TrophyForestScene& scene() const { return *m_scene; }
    const ForestData& data() const { return *m_data; }
    /// The open badges popup, or null.
    BadgesPopover* badges() const { return m_badges; }
    /// Opens the badges popup below its button.
    void showBadges();

private:
    void rebuild();

    FocusContext m_context;
    std::shared_ptr<const ForestData> m_data;
    TrophyHeader* m_header;
    TrophyForestScene* m_scene;
    QPointer<BadgesPopover> m_badges;
};

} // namespace wren
