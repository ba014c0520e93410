#pragma once

// Every dialog of the game opened over the real fishing scene the way play opens it, for the layout
// checks and the pictures at the frame sizes of the resolution table.
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/LabelTTF.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "game/data/DataModel.h"
#include "game/fishing/DialogCatch.h"
#include "game/fishing/DialogLost.h"
#include "game/fishing/SceneFishing.h"
#include "game/shell/GameApp.h"
#include "game/shell/Lang.h"
#include "game/shell/ScreenSheets.h"
#include "game/ui/DialogExitConfirm.h"
#include "game/ui/LayerDialog.h"

namespace dialog_gallery {

/// The dialogs, each by the name its pictures carry.
inline const std::vector<std::string>& names() {
    static const std::vector<std::string> list = {"catch",        "catch-item", "lost", "warning",
                                                  "exit-confirm", "about",      "echo", "level-up"};
    return list;
}

/// Points the search paths at the art folder the game picks for a frame of width x height, and sizes the
/// director's frame and design to it.
inline void useFrame(int width, int height) {
    const auto& table = GameApp::getResolutionTable();
    const GameApp::Resolution& row = table[GameApp::chooseResolution(float(width), float(height))];
    engine::FileUtils::getInstance()->setSearchPaths(GameApp::makeSearchPaths(row));
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(engine::Size(float(width), float(height)));
    director->setDesignSize(engine::Size(float(width), float(height)));
}

/// The species of the content with the longest description (what the catch dialog must fit), at the top of
/// its weight range.
inline std::unique_ptr<FishRecord> wordiestFish(DataModel& data) {
    std::unique_ptr<FishRecord> best;
    for (int location = 1; location <= 12; ++location) {
        const ListRecords fishes = data.getListFishInLocation(location);
        for (std::size_t i = 0; i < fishes.size(); ++i) {
            const FishRecord* fish = fishes.getAs<FishRecord>(i);
            if (fish != nullptr &&
                (!best || fish->info.size() + fish->name.size() > best->info.size() + best->name.size())) {
                best = std::make_unique<FishRecord>(*fish);
            }
        }
    }
    if (best) {
        best->weight = best->weightMax;
        best->size = best->sizeMax;
    }
    return best;
}

/// The dialog on top of `scene`, or null.
inline LayerDialog* topDialog(SceneFishing& scene) {
    LayerDialog* top = nullptr;
    for (const auto& child : scene.getChildren()) {
        if (auto* dialog = dynamic_cast<LayerDialog*>(child.get());
            dialog != nullptr && !dialog->isClosing()) {
            top = dialog;
        }
    }
    return top;
}

/// Opens the dialog `name` over the idle scene as play would; false when it cannot be made.
inline bool open(const std::string& name, SceneFishing& scene, DataModel& data) {
    if (name == "catch" || name == "catch-item" || name == "lost") {
        std::unique_ptr<FishRecord> fish = wordiestFish(data);
        if (!fish) {
            return false;
        }
        if (name == "lost") {
            // The scene's own loss state would show a second loss dialog of its own cast.
            engine::RefPtr<DialogLost> dialog =
                DialogLost::create(Lang::getStrUtf8(36), DialogLost::makeLostText(*fish, false, 100));
            scene.showDialod(dialog.get(), 0);
            return dialog != nullptr;
        }
        const bool item = name == "catch-item";
        const ListCollections collections = data.getListCollections();
        if (item && (collections.empty() || collections.front()->items.empty())) {
            return false;
        }
        if (item) {
            // The game opens this dialog once the items' sheet is in.
            ScreenSheets::get().loadNow(ScreenSheets::kCollectionsSheet);
        }
        const FishRecord& caught = item ? collections.front()->items.front() : *fish;
        const DialogCatch::Reward reward = DialogCatch::catchReward(caught, item);
        scene.setState(ST_CATCH);
        // A record of the species beaten by a long way: the record line and its difference both show. No
        // experience, so that taking the reward leads back to the start and not to a level-up.
        engine::RefPtr<DialogCatch> dialog = DialogCatch::create(
            caught.idFish, caught.imgFile, reward.pictureScale, 0, reward.silver, caught.name,
            item ? std::string() : DialogCatch::makeCatchText(caught, reward.silver), caught.info,
            reward.stars, item, caught.weight, caught.weight / 3, caught.weight / 2);
        scene.showDialod(dialog.get(), 0);
        return dialog != nullptr;
    }
    if (name == "warning") {
        scene.showWarning(Lang::getStrUtf8(105) + std::string("\n") + Lang::getStrUtf8(94));
        return topDialog(scene) != nullptr;
    }
    if (name == "exit-confirm") {
        engine::RefPtr<DialogExitConfirm> dialog = DialogExitConfirm::create();
        scene.showDialod(dialog.get(), LayerDialog::kExitConfirmTag);
        return dialog != nullptr;
    }
    const stateFishing state = name == "about" ? ST_ABOUT : name == "echo" ? ST_ECHO_DIALOG : ST_OPEN_LEVEL;
    scene.setState(state);
    return true;
}

}  // namespace dialog_gallery
