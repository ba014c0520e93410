/*
 * Attaches an invisible child to an existing control so that the registry can press it. The button
 * overload wraps activation in a callback and hands over to the general one, which builds and
 * registers the element.
 */
#include "game/input/DPadControlNode.h"

#include <utility>

#include "engine/ui/MenuItem.h"

namespace {

constexpr const char* kChildName = "DPadControlNode";

}  // namespace

DPadControlNode* DPadControlNode::attach(engine::MenuItem* button, const std::string& screen,
                                         const std::string& tag, const std::string& indicator) {
    if (button == nullptr) {
        return nullptr;
    }
    return attach(button, screen, tag, indicator, [button](engine::Ref*) {
        // The element is the button's child, so the button is alive whenever it is pressed.
        if (button->isEnabled()) {
            button->activate();
        }
    });
}

DPadControlNode* DPadControlNode::attach(engine::Node* visual, const std::string& screen,
                                         const std::string& tag, const std::string& indicator,
                                         DPadControlElement::Callback callback) {
    if (visual == nullptr) {
        return nullptr;
    }
    engine::RefPtr<DPadControlNode> node = engine::createWithInit<DPadControlNode>();
    if (!node) {
        return nullptr;
    }
    // Visual and action are set before setParams names the element, so it is complete once it can
    // be found.
    node->setVisualElement(visual);
    node->setCallback(std::move(callback));
    node->setParams(screen, tag, indicator);
    // The parent's reference keeps the node alive after the local RefPtr goes, which makes the
    // returned raw pointer usable.
    visual->addChild(node, 0, std::string(kChildName));
    return node.get();
}
