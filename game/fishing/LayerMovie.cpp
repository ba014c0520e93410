/*
 * Builds a tappable hint and loops its movie over the button. The kind chooses a picture prefix
 * and a callback, and one shared builder does the rest for both kinds. Taps and animation are
 * independent: a callback only raises the touched flag, which stays up until it is reset, while
 * update() advances the frames.
 */
#include "game/fishing/LayerMovie.h"
#include "game/input/DPadControlNode.h"
#include "game/tutorial/CoordinateCollector.h"

#include <string>

#include "engine/scene/Director.h"
#include "engine/ui/MenuItemSprite.h"
#include "game/shell/Helpers.h"

namespace {

// Picture 0 is the button and the others are the movie frames, so this must stay kFrameCount + 1.
constexpr int kPictures = 4;

}  // namespace

engine::RefPtr<LayerMovie> LayerMovie::create(int kind) {
    return engine::createWithInit<LayerMovie>(kind);
}

bool LayerMovie::init(int kind) {
    if (kind != MOVIE_CAST && kind != MOVIE_ON_HOOK) {
        return false;
    }
    if (!engine::Layer::init()) {
        return false;
    }
    kind_ = kind;
    const bool built = kind == MOVIE_CAST ? initCinemaCast() : initCinemaOnHook();
    if (!built) {
        return false;
    }
    // Scheduled only after a successful build, because update() uses the movie frames without
    // checking them.
    scheduleUpdate();
    return true;
}

bool LayerMovie::initCinemaCast() {
    return initCinema("target_movie_", &LayerMovie::onAccelerometerCast);
}

bool LayerMovie::initCinemaOnHook() {
    return initCinema("onhook_movie_", &LayerMovie::onAccelerometerOnHook);
}

bool LayerMovie::initCinema(const char* prefix, void (LayerMovie::*callback)(engine::Ref*)) {
    touched_ = false;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    std::array<engine::RefPtr<engine::Sprite>, kPictures> pictures;
    for (int i = 0; i < kPictures; ++i) {
        pictures[i] = createSprite((prefix + std::to_string(i) + ".png").c_str());
    }
    const float width = pictures[0]->getContentSize().width;
    // The pictures take 0.8 of a third of the window: at a window width of 720 a picture 240 wide
    // gets 192 / 240 = 0.8. Picture 0 sets the scale for all four.
    const float scale = width > 0.0f ? 0.8f * (win.width / 3.0f) / width : 1.0f;
    const engine::Vec2 place(0.5f * win.width, 0.7f * win.height);
    for (int i = 0; i < kPictures; ++i) {
        pictures[i]->setScale(scale);
        pictures[i]->setPosition(place);
        // The button and the first movie frame start visible, matching frameIndex_ 0.
        pictures[i]->setVisible(i <= 1);
    }
    button_ = pictures[0];
    for (int i = 0; i < kFrameCount; ++i) {
        movieFrames_[i] = pictures[i + 1];
        addChild(movieFrames_[i]);
    }

    // The button shows picture 0 in both states; a node has one parent, so the pressed look is a copy.
    button_->setScale(1.0f);
    // The menu item carries the place and the scale from here on; leaving them on the picture as
    // well would apply them twice.
    button_->setPosition(0.0f, 0.0f);
    auto pressed = createSprite((prefix + std::string("0.png")).c_str());
    auto item = engine::MenuItemSprite::create(
        button_.get(), pressed.get(), [this, callback](engine::Ref* sender) { (this->*callback)(sender); });
    if (!item) {
        return false;
    }
    item->setPosition(place);
    item->setScale(scale);
    // The callback also tells the two kinds apart for the control and coordinate names.
    const bool cast = callback == &LayerMovie::onAccelerometerCast;
    DPadControlNode::attach(item.get(), cast ? "main" : "nibble", cast ? "cinema_cast" : "cinema_hook", "");
    CoordinateCollector::getInstance()->registerCoords(cast ? "LayerMovie::cast" : "LayerMovie::hook", place,
                                                       item->getBoundingBox().size);
    auto menu = engine::Menu::create();
    menu->setPosition(0.0f, 0.0f);
    menu->addItem(item.get());
    // Order -1 puts the button under the movie frames, which were added at the default order.
    addChild(menu, -1, kMenuTag);
    frameIndex_ = 0;
    frameTimer_ = 0.0f;
    return true;
}

void LayerMovie::onAccelerometerCast(engine::Ref* /*sender*/) {
    touched_ = true;
}

void LayerMovie::onAccelerometerOnHook(engine::Ref* /*sender*/) {
    touched_ = true;
}

void LayerMovie::update(float dt) {
    frameTimer_ += dt;
    // A long frame may skip pictures without losing time: from an empty timer, a dt of 0.6
    // advances two frames and leaves 0.1 for the next call.
    while (frameTimer_ >= kFrameTime) {
        frameTimer_ -= kFrameTime;
        movieFrames_[frameIndex_]->setVisible(false);
        frameIndex_ = (frameIndex_ + 1) % kFrameCount;
        movieFrames_[frameIndex_]->setVisible(true);
    }
}

engine::Sprite* LayerMovie::getMovieFrame(int i) const {
    if (i < 0 || i >= kFrameCount) {
        return nullptr;
    }
    return movieFrames_[i].get();
}
