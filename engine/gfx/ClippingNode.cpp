/*
 * Draws a stencil node as a mask and then its own children through it. The stencil is held apart
 * from the child list, so the enter, exit and cleanup calls are passed on to it by hand. visit
 * brackets the drawing in a fixed order: mask, content, end.
 */
#include "engine/gfx/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace engine {

RefPtr<ClippingNode> ClippingNode::create() {
    return createWithInit<ClippingNode>();
}

RefPtr<ClippingNode> ClippingNode::create(Node* stencil) {
    return createWithInit<ClippingNode>(stencil);
}

bool ClippingNode::init() {
    return init(nullptr);
}

bool ClippingNode::init(Node* stencil) {
    if (!Node::init()) {
        return false;
    }
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    // Setting the same node again must not make it leave and re-enter the stage.
    if (stencil == stencil_.get()) {
        return;
    }
    // On a running node the old stencil leaves the stage before its reference is dropped, and the
    // new one catches up on both enter calls it missed.
    if (stencil_ && isRunning()) {
        stencil_->onExitTransitionDidStart();
        stencil_->onExit();
    }
    stencil_ = RefPtr<Node>(stencil);
    if (stencil_ && isRunning()) {
        stencil_->onEnter();
        stencil_->onEnterTransitionDidFinish();
    }
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentWorld) {
    if (!isVisible()) {
        return;
    }
    if (!stencil_ || !stencil_->isVisible()) {
        // An inverted clip of nothing hides nothing; a normal one shows nothing.
        if (inverted_ || !stencil_) {
            Node::visit(renderer, parentWorld);
        }
        return;
    }
    // The stencil is visited with this node's own transform already applied, while Node::visit
    // takes the parent's, just as in the unclipped case above.
    AffineTransform world = getNodeToParentTransform().concat(parentWorld);
    renderer.beginClipMask(inverted_, alphaThreshold_);
    stencil_->visit(renderer, world);
    renderer.beginClipContent();
    Node::visit(renderer, parentWorld);
    renderer.endClip();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) {
        stencil_->onEnter();
    }
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (stencil_) {
        stencil_->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onExitTransitionDidStart() {
    // Leaving runs in the reverse order of entering: stencil first, then the node itself.
    if (stencil_) {
        stencil_->onExitTransitionDidStart();
    }
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (stencil_) {
        stencil_->onExit();
    }
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil_) {
        stencil_->cleanup();
    }
    Node::cleanup();
}

}  // namespace engine
