#include "game/fishing/SceneScreens.h"

#include "game/bonus/DailyBonusManager.h"
#include "game/bonus/HostBonusScreen.h"
#include "game/records/LayerRecords.h"
#include "game/records/LayerVCollections.h"
#include "game/shell/ScreenSheets.h"
#include "game/ui/ScreenHost.h"
#include "game/ui/ScreenOpeners.h"

namespace {

// A collections screen asked for while its sheet loads.
bool collectionsWaiting = false;

}  // namespace

void installSceneScreens() {
    collectionsWaiting = false;
    ScreenOpeners::set(ST_RECORDS, [] { return LayerRecords::showRecords(RECORDS_BEST_FISH); });
    ScreenOpeners::set(ST_COLLECTIONS, [] {
        if (ScreenSheets::get().isLoaded(ScreenSheets::kCollectionsSheet)) {
            return LayerVCollections::showCollections();
        }
        // The items' pictures are not kept with the lake: the screen opens on the frame its sheet is in,
        // if the lake is still idle then.
        if (!collectionsWaiting) {
            collectionsWaiting = true;
            ScreenSheets::get().use({ScreenSheets::kCollectionsSheet}, [] {
                collectionsWaiting = false;
                const ScreenHost* host = ScreenHost::current();
                if (host != nullptr && (host->getState() == ST_START || host->getState() == ST_TARGET)) {
                    LayerVCollections::showCollections();
                }
            });
        }
        return true;
    });
    ScreenOpeners::set(ST_BONUS, [] {
        // The dialog's sheet is not kept with the lake: the dialog opens once it is in.
        ScreenSheets::get().use({ScreenSheets::kDailyBonusSheet}, [] {
            DailyBonusManager* bonus = DailyBonusManager::getInstance();
            bonus->setScreen(&HostBonusScreen::get());
            bonus->ShowBonus();
        });
        return true;
    });
    ScreenOpeners::setBonusDue([] {
        DailyBonusManager* bonus = DailyBonusManager::getInstance();
        bonus->setScreen(&HostBonusScreen::get());
        return bonus->IsTimeForBonusOver();
    });
}

// The bonus manager may keep its view of the scene: without an installed screen host it finds no scene.
void removeSceneScreens() {
    ScreenOpeners::reset();
}
