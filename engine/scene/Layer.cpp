/*
 * Initialises a window-sized node, stopping early if the base setup fails.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace engine {

RefPtr<Layer> Layer::create() {
    return createWithInit<Layer>();
}

bool Layer::init() {
    if (!Node::init()) {
        return false;
    }
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // With the director's default sizes this is 720 × 1280, so scale and rotation turn around
    // (360, 640).
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace engine
