/*
 * Two signal connections and one direct call keep the two in step.
 */
#include "Features/Shell/ConnectUndoBanner.h"

#include "Features/Shared/UndoBanner.h"
#include "Models/LibraryModel.h"

namespace wren {

void connectUndoBanner(UndoBanner& banner, LibraryModel& library)
{
    const auto show = [&banner, &library] {
        const auto& offer = library.undoOffer();
        banner.setOffer(offer ? std::optional(UndoBannerOffer{offer->id, offer->message}) : std::nullopt);
    };
    QObject::connect(&banner, &UndoBanner::undoRequested, &library, &LibraryModel::undoLast);
    QObject::connect(&library, &LibraryModel::undoOfferChanged, &banner, show);
    // The signal reports only later changes, so an offer already standing is shown here.
    show();
}

} // namespace wren
