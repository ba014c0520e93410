/*
 * Fades through a colour by running one action sequence on a full-colour layer that starts
 * transparent, added as a child so that it draws over whichever scene the base class shows. The
 * base class calls startTransition from onEnter.
 */
#include "engine/scene/TransitionFade.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/LayerColor.h"

namespace engine {

RefPtr<TransitionFade> TransitionFade::create(float duration, RefPtr<Scene> scene, Color3B color) {
    return createWithInit<TransitionFade>(duration, std::move(scene), color);
}

bool TransitionFade::init(float duration, RefPtr<Scene> scene, Color3B color) {
    if (!TransitionScene::init(duration, std::move(scene))) {
        return false;
    }
    color_ = color;
    return true;
}

void TransitionFade::startTransition() {
    curtain_ = LayerColor::create(Color4B(color_, 0));
    addChild(curtain_);
    float half = duration_ * 0.5f;
    // The scenes are swapped while the curtain is fully opaque, so the cut is hidden; finish()
    // comes only after the second fade.
    curtain_->runAction(Sequence::create(FadeTo::create(half, 255),
                                         CallFunc::create([this] { setShowInScene(true); }),
                                         FadeTo::create(half, 0), CallFunc::create([this] { finish(); })));
}

}  // namespace engine
