/*
 * Shows the boat as one picture and rocks it by moving the whole layer, so children added to the
 * layer ride along. load() reads the current boat's row and sets the picture, its height on screen
 * and the phase; update() advances the phase and placeForPhase() turns it into a vertical
 * position. reloadBoat() swaps the picture between stopping and restarting the updates.
 */
#include "game/fishing/LayerBoat.h"

#include <cmath>
#include <numbers>

#include "engine/scene/Director.h"
#include "game/data/DataModel.h"
#include "game/shell/Helpers.h"

namespace {

constexpr int kBoatZOrder = 1;
// How far below its place the boat sinks at the bottom of its rocking, as a share of its height.
constexpr float kBobDepth = 0.2f;

}  // namespace

engine::RefPtr<LayerBoat> LayerBoat::create(int boatId) {
    return engine::createWithInit<LayerBoat>(boatId);
}

bool LayerBoat::init(int boatId) {
    if (!engine::Layer::init()) {
        return false;
    }
    boatId_ = boatId;
    if (!load()) {
        return false;
    }
    scheduleUpdate();
    return true;
}

bool LayerBoat::load() {
    BoatRecord boat;
    if (DataModel::getDataModel()->getCurrentBoat(boat) < 1) {
        return false;
    }
    boatId_ = boat.idBoat;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    boatPicture_ = createSprite(boat.imgBigFile.c_str());
    addChild(boatPicture_, kBoatZOrder, kBoatPictureTag);
    const float width = boatPicture_->getContentSize().width;
    const float scale = width > 0.0f ? win.width / width : 1.0f;
    boatPicture_->setScale(scale);
    sideHeight_ = boatPicture_->getContentSize().height * scale;
    bobPhase_ = 0.0f;
    boatPicture_->setPosition(0.5f * win.width, 0.5f * sideHeight_ - 2.0f);
    placeForPhase();
    return true;
}

bool LayerBoat::reloadBoat() {
    unscheduleUpdate();
    // The old picture must go before load() adds its successor under the same tag. An unchanged
    // boat keeps its phase and rocks on from there.
    if (DataModel::getDataModel()->getCurrentFisher()->idBoat != boatId_) {
        removeChildByTag(kBoatPictureTag);
        boatPicture_ = nullptr;
        sideHeight_ = 0.0f;
        if (!load()) {
            return false;
        }
    }
    scheduleUpdate();
    return true;
}

void LayerBoat::update(float dt) {
    bobPhase_ += dt;
    while (bobPhase_ > kBobPeriod) {
        bobPhase_ -= kBobPeriod;
    }
    placeForPhase();
}

void LayerBoat::placeForPhase() {
    const float pi = std::numbers::pi_v<float>;
    // The sine's argument runs from -pi to 0, so rise goes 0.5, 0, 0.5: at a height of 200 the
    // layer stands at -20, 0 and -20 after 0, 2.5 and 5 s.
    const float rise = 0.5f + 0.5f * std::sin(pi * bobPhase_ / kBobPeriod - pi);
    setPositionY(-kBobDepth * sideHeight_ * rise);
}
