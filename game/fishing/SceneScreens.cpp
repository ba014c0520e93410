#include "game/fishing/SceneScreens.h"

#include "game/bonus/DailyBonusManager.h"
#include "game/bonus/HostBonusScreen.h"
#include "game/records/LayerRecords.h"
#include "game/records/LayerVCollections.h"
#include "game/shell/ScreenSheets.h"
#include "game/ui/ScreenOpeners.h"

void installSceneScreens() {
    ScreenOpeners::set(ST_RECORDS, [] { return LayerRecords::showRecords(RECORDS_BEST_FISH); });
    ScreenOpeners::set(ST_COLLECTIONS, [] { return LayerVCollections::showCollections(); });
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
