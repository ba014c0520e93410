/*
 * Builds the layers of the lake screen and keeps borrowed pointers to them in layers_, while the
 * scene graph owns the layers themselves. build() comes first: it makes one parent for the world
 * layers and one for the interface, then fills both. A layer that could not be made leaves a null
 * pointer, which the later methods test before they touch it. refreshWaterside() chooses between
 * shore and boat, both during the build and after a tackle change. The draw order chosen last
 * stays in lineOrder_, so a boat created later still lands on the right side of the line.
 */
#include "game/fishing/SceneLayout.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/TextureCache.h"
#include "engine/math/Rect.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/data/DataModel.h"
#include "game/fishing/LayerBackground.h"
#include "game/fishing/LayerBoat.h"
#include "game/fishing/LayerBobber.h"
#include "game/fishing/LayerCatching.h"
#include "game/fishing/LayerEcho.h"
#include "game/fishing/LayerIndicators.h"
#include "game/fishing/LayerLine.h"
#include "game/fishing/LayerRod.h"
#include "game/fishing/LayerTarget.h"
#include "game/fishing/LayerWaterSplash.h"
#include "game/shell/ScreenSheets.h"
#include "game/ui/LayerBotMenu.h"
#include "game/ui/LayerBox.h"
#include "game/ui/LayerLeftMenu.h"
#include "game/ui/LayerRightMenu.h"

namespace {

constexpr const char* kVisualSelector = "visual_selector";

// The lake's sheets. The screens' sheets load when they open (ScreenSheets); the shop's holds the boats.
constexpr const char* kSheets[] = {
    "fish/fish_list.plist",           "ui/ui_list.plist",           "common/common_list.plist",
    "indicator/indicator_list.plist", "vsplesk/vsplesk_list.plist", "echo/echo.plist",
};

// The world layers' z-orders; line and boat swap theirs.
constexpr int kZBackground = 1;
constexpr int kZBobber = 2;
constexpr int kZWaterSplash = 3;
constexpr int kZTarget = 4;
// The boat and the line take one of these each: with the line below the boat the line has 5 and
// the boat 6, otherwise the reverse. The rod at 7 stays in front of both.
constexpr int kZLow = 5;
constexpr int kZHigh = 6;
constexpr int kZRod = 7;

// The profile's tackle box: every player has the first one.
constexpr int kTackleBoxNumber = 1;

engine::Size winSize() {
    return engine::Director::getInstance()->getWinSize();
}

// Adds `layer` to `parent` when it could be made and returns it borrowed.
template <typename T>
T* adopt(engine::Node* parent, engine::RefPtr<T> layer, int z) {
    if (!layer) {
        return nullptr;
    }
    // The parent must take the layer before this returns: the caller gets a plain pointer, and the
    // local reference ends with the function.
    parent->addChild(layer, z);
    return layer.get();
}

// The sheet of the boat in use, in already when the start loaded it; a boat bought in the shop is loaded
// here, in the frame it shows behind the shop.
void loadBoatSheet() {
    // With no current boat the result is not positive and no sheet is loaded.
    if (BoatRecord boat; DataModel::getDataModel()->getCurrentBoat(boat) > 0) {
        ScreenSheets::get().loadNow(ScreenSheets::boatSheet(boat.imgBigFile));
    }
}

}  // namespace

// Fails only when one of the two parent layers cannot be made. A missing sheet is logged and a
// missing child layer stays null, and the build goes on in both cases.
bool SceneLayout::build(int locationId) {
    engine::RefPtr<engine::Layer> game = engine::Layer::create();
    engine::RefPtr<engine::Layer> ui = engine::Layer::create();
    if (!game || !ui) {
        return false;
    }
    SceneLayers& l = layers_;
    l.game = game.get();
    l.ui = ui.get();
    scene_.addChild(game);
    scene_.addChild(ui);

    engine::TextureCache::getInstance()->removeTextureForKey("loading_circle.png");
    engine::TextureCache::getInstance()->removeTextureForKey("splash_en.jpg");
    for (const char* sheet : kSheets) {
        if (!engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet)) {
            engine::log("SceneFishing: sheet %s could not be loaded", sheet);
        }
    }

    l.background = adopt(l.game, LayerBackground::create(locationId), kZBackground);
    // Made before refreshWaterside(), which sets the aiming area on it.
    if (engine::RefPtr<LayerTarget> target = LayerTarget::create()) {
        target->setVisible(false);
        l.target = adopt(l.game, target, kZTarget);
    }
    refreshWaterside();

    // The local reference keeps the rod alive until it joins the game layer below. Bobber and line
    // are made in between because both are placed from the rod's attachment point, so without a
    // rod neither exists.
    engine::RefPtr<LayerRod> rod = LayerRod::create();
    if (rod) {
        l.rod = rod.get();
        const float h = l.rod->getLineAttachmentPoint().y;
        l.bobber = adopt(l.game, LayerBobber::create(_vector3(0.0f, 0.0f, 1.5f * h)), kZBobber);
    }
    l.waterSplash = adopt(l.game, LayerWaterSplash::create(), kZWaterSplash);
    if (rod) {
        const _vector2 floatPoint = l.bobber != nullptr ? l.bobber->getLineAttachmentPoint2() : _vector2();
        l.line = adopt(l.game, LayerLine::create(0, floatPoint, l.rod->getLineAttachmentPoint2()), kZLow);
        l.rod->setLayerLine(l.line);
        l.rod->setLayerBobber(l.bobber);
        l.game->addChild(rod, kZRod);
    }

    if (engine::RefPtr<LayerCatching> catching = LayerCatching::create()) {
        catching->setVisible(false);
        l.catching = adopt(l.ui, catching, 0);
    }
    l.indicators = adopt(static_cast<engine::Node*>(&scene_), LayerIndicators::create(), 0);
    l.botMenu = adopt(l.ui, LayerBotMenu::create(), 0);
    l.leftMenu = adopt(l.ui, LayerLeftMenu::create(), 0);
    l.rightMenu = adopt(l.ui, LayerRightMenu::create(), 0);
    l.echo = adopt(l.ui, LayerEcho::create(), 0);
    // Runs last because only nodes that are already children of the game layer are reordered.
    setLineOrder(LineOrder::BelowBoat);
    return true;
}

void SceneLayout::refreshWaterside() {
    SceneLayers& l = layers_;
    const engine::Size win = winSize();
    const int boatId = DataModel::getDataModel()->getCurrentFisher()->idBoat;
    // The area spans 8% to 92% of the width and 20% to 40% of the height: a 1000 x 500 window
    // gives x 80, y 100, width 840, height 100.
    const engine::Rect shore(0.08f * win.width, 0.2f * win.height, 0.84f * win.width,
                             0.4f * win.height - 0.2f * win.height);
    // Ids of -1 and below mean no boat. The tackle box is a child of the boat and goes with it, so
    // both pointers are cleared together; a kept box pointer would dangle and also stop placeBox()
    // from making a new one.
    if (boatId <= -1) {
        if (l.boat != nullptr) {
            l.game->removeChild(l.boat, true);
            l.boat = nullptr;
            l.box = nullptr;
        }
        if (l.target != nullptr) {
            l.target->setArea(shore);
        }
        return;
    }
    // A boat already shown is kept; its change to another model happens through reloadBoat() in
    // reloadAfterShop().
    if (l.boat == nullptr && l.game != nullptr) {
        loadBoatSheet();
        l.boat =
            adopt(l.game, LayerBoat::create(boatId), lineOrder_ == LineOrder::BelowBoat ? kZHigh : kZLow);
    }
    if (l.boat == nullptr) {
        // A boat id with no boat row: the player fishes from the shore.
        if (l.target != nullptr) {
            l.target->setArea(shore);
        }
        return;
    }
    placeBox();
    const float side = l.boat->getSideHeight();
    // A high side lifts the lower edge of the area to 0.7 of its height, while the upper edge
    // stays at 40% of the window. With a height of 500 and a side of 200, 140 exceeds 100, so the
    // area runs from 140 to 200.
    if (0.7f * side > 0.2f * win.height && l.target != nullptr) {
        l.target->setArea(
            engine::Rect(0.08f * win.width, 0.7f * side, 0.84f * win.width, 0.4f * win.height - 0.7f * side));
    }
}

// Called on each refresh with a boat, but makes a box only when there is none.
void SceneLayout::placeBox() {
    SceneLayers& l = layers_;
    if (l.boat == nullptr || l.box != nullptr) {
        return;
    }
    l.box = adopt(static_cast<engine::Node*>(l.boat), LayerBox::create(kTackleBoxNumber), LayerBox::kZOrder);
    if (l.box != nullptr) {
        l.box->setTag(LayerBox::kTag);
    }
}

// Stops at the first reload that fails; the steps done before it are not undone.
bool SceneLayout::reloadAfterShop() {
    SceneLayers& l = layers_;
    if (l.background != nullptr && !l.background->reloadLocation()) {
        return false;
    }
    // Comes before reloadBoat(), so that a newly bought boat's sheet is in when the layer changes
    // to it.
    loadBoatSheet();
    if (l.boat != nullptr && !l.boat->reloadBoat()) {
        return false;
    }
    if (l.botMenu != nullptr) {
        l.botMenu->reloadBotMenu();
    }
    if (l.leftMenu != nullptr) {
        l.leftMenu->reloadLeftMenu();
    }
    if (l.bobber != nullptr && !l.bobber->reloadBobber()) {
        return false;
    }
    if (l.rod != nullptr && !l.rod->reloadRod()) {
        return false;
    }
    // Follows the boat's reload so that the side is measured on the current boat. A player's first
    // boat gets its layer here.
    refreshWaterside();
    if (l.rightMenu != nullptr) {
        l.rightMenu->reloadRightMenu();
    }
    return true;
}

void SceneLayout::setLineOrder(LineOrder order) {
    // Stored even before the game layer exists, since refreshWaterside() reads it when it creates
    // a boat.
    lineOrder_ = order;
    SceneLayers& l = layers_;
    if (l.game == nullptr) {
        return;
    }
    const auto place = [&l](engine::Node* node, int z) {
        if (node != nullptr && node->getParent() == l.game) {
            l.game->reorderChild(node, z);
        }
    };
    const bool lineBelow = order == LineOrder::BelowBoat;
    place(l.background, kZBackground);
    place(l.bobber, kZBobber);
    place(l.waterSplash, kZWaterSplash);
    place(l.target, kZTarget);
    place(l.boat, lineBelow ? kZHigh : kZLow);
    place(l.line, lineBelow ? kZLow : kZHigh);
    place(l.rod, kZRod);
}

void SceneLayout::hideMenus() {
    SceneLayers& l = layers_;
    if (l.botMenu != nullptr) {
        l.botMenu->hide();
    }
    if (l.leftMenu != nullptr) {
        l.leftMenu->hide();
    }
    if (l.rightMenu != nullptr) {
        l.rightMenu->hide();
    }
    if (l.echo != nullptr) {
        l.echo->hide(false);
    }
}

// One movie at a time: a second request is logged with `moment` and dropped until removeMovie()
// clears the pointer. Call it only after build(), as the interface layer is used unchecked.
void SceneLayout::showMovie(eMovie kind, const char* moment) {
    if (layers_.movie != nullptr) {
        engine::log("SceneFishing::%s: a movie layer exists already", moment);
        return;
    }
    if (engine::RefPtr<LayerMovie> movie = LayerMovie::create(kind)) {
        layers_.movie = movie.get();
        layers_.ui->addChild(movie);
    }
}

void SceneLayout::removeMovie() {
    if (layers_.movie == nullptr) {
        return;
    }
    if (layers_.ui != nullptr) {
        layers_.ui->removeChild(layers_.movie, true);
    }
    layers_.movie = nullptr;
}

void SceneLayout::setTargetListeners(bool enabled) {
    if (layers_.target != nullptr) {
        layers_.target->setTouchListenerEnabled(enabled);
        layers_.target->setAccelerationListenerEnabled(enabled);
    }
}

void SceneLayout::setAimToDefault() {
    if (layers_.target != nullptr) {
        const engine::Size win = winSize();
        layers_.target->setTarget(engine::Vec2(kAimX * win.width, kAimY * win.height));
    }
}

void SceneLayout::setVisualSelectorVisible(bool visible) {
    if (engine::Node* selector = scene_.getChildByName(kVisualSelector)) {
        selector->setVisible(visible);
    }
}

void SceneLayout::addButtonPull(std::function<void(engine::Ref*)> onPress) {
    if (layers_.ui == nullptr) {
        return;
    }
    // Removing the previous menu first keeps a single button under this tag, with the newest
    // callback.
    layers_.ui->removeChildByTag(kTagButtonPull, true);
    engine::RefPtr<engine::Menu> menu = engine::Menu::create();
    if (!menu) {
        return;
    }
    menu->setPosition(0.0f, 0.0f);
    engine::RefPtr<engine::MenuItemImage> button =
        engine::MenuItemImage::create("button_cross.png", "button_cross.png", std::move(onPress));
    if (button) {
        const engine::Size win = winSize();
        const engine::Size picture = button->getContentSize();
        // Guards the division below; a picture without height keeps its own scale and position.
        if (picture.height > 0.0f) {
            // Scales the button to 1/18 of the window height: at 1080 a picture 120 high gets 60 /
            // 120 = 0.5. Its position is then 0.9 of its drawn size from the right and bottom
            // edges, here 54 up.
            const float s = (win.height / 18.0f) / picture.height;
            button->setScale(s);
            button->setPosition(win.width - 0.9f * s * picture.width, 0.9f * s * picture.height);
        }
        menu->addChild(button);
    }
    layers_.ui->addChild(menu, 0, kTagButtonPull);
}

void SceneLayout::removeButtonPull() {
    if (layers_.ui != nullptr) {
        layers_.ui->removeChildByTag(kTagButtonPull, true);
    }
}

// Without a bobber the result is a default vector, which the caller cannot tell from a real
// position.
_vector3 SceneLayout::getPosBobber() const {
    return layers_.bobber != nullptr ? layers_.bobber->getLineAttachmentPoint() : _vector3();
}
