// Every dialog over the real fishing scene (built sheets, texts and databases) at every frame size of the
// resolution table and at the frames of the desktop's landscape and square windows: the dialog lies inside
// the frame, every text inside the dialog (a caption inside its button), no text is cut by its box, and no
// two texts, nor a text and a button, cover each other. Back closes every dialog to the start.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/gfx/LabelTTF.h"
#include "engine/gfx/Sprite.h"
#include "tests/unit/scene/SceneTestEnvironment.h"
#include "tests/unit/ui/DialogGallery.h"

namespace {

// Half a point of slack for rounding of the frame pieces and the label boxes.
constexpr float kSlack = 0.5f;

engine::Rect worldRect(const engine::Node& node, engine::Rect local) {
    const engine::Vec2 a = node.convertToWorldSpace(local.origin);
    const engine::Vec2 b = node.convertToWorldSpace(
        engine::Vec2(local.origin.x + local.size.width, local.origin.y + local.size.height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// Where the letters of `label` are drawn, in world points: the laid-out block placed in the label's box
// by its alignment (the box itself cuts what does not fit).
engine::Rect textRect(const engine::LabelTTF& label) {
    const engine::Size box = label.getContentSize();
    const float o = float(label.getOutlineWidth());
    const float w = label.getDimensions().width > 0.0f ? label.getTextWidth() + 2.0f * o : box.width;
    const float h = label.getDimensions().height > 0.0f ? label.getTextHeight() + 2.0f * o : box.height;
    float x = 0.0f;
    if (label.getHorizontalAlignment() == engine::TextHAlignment::Center) {
        x = (box.width - w) / 2.0f;
    } else if (label.getHorizontalAlignment() == engine::TextHAlignment::Right) {
        x = box.width - w;
    }
    float y = box.height - h;
    if (label.getVerticalAlignment() == engine::TextVAlignment::Center) {
        y = (box.height - h) / 2.0f;
    } else if (label.getVerticalAlignment() == engine::TextVAlignment::Bottom) {
        y = 0.0f;
    }
    return worldRect(label, engine::Rect(x, y, w, h));
}

bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.getMinX() >= outer.getMinX() - kSlack && inner.getMaxX() <= outer.getMaxX() + kSlack &&
           inner.getMinY() >= outer.getMinY() - kSlack && inner.getMaxY() <= outer.getMaxY() + kSlack;
}

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.getMinX() < b.getMaxX() - kSlack && b.getMinX() < a.getMaxX() - kSlack &&
           a.getMinY() < b.getMaxY() - kSlack && b.getMinY() < a.getMaxY() - kSlack;
}

std::string show(const engine::Rect& r) {
    return "(" + std::to_string(int(r.getMinX())) + "," + std::to_string(int(r.getMinY())) + " " +
           std::to_string(int(r.size.width)) + "x" + std::to_string(int(r.size.height)) + ")";
}

// The first characters of a label's text on one line, to name it in a fault.
std::string quote(const engine::LabelTTF& label) {
    std::string text = label.getString().substr(0, 24);
    std::replace(text.begin(), text.end(), '\n', '|');
    return "\"" + text + "\"";
}

void collectLabels(engine::Node* node, std::vector<engine::LabelTTF*>& out) {
    if (!node->isVisible()) {
        return;
    }
    if (auto* label = dynamic_cast<engine::LabelTTF*>(node);
        label != nullptr && !label->getString().empty()) {
        out.push_back(label);
    }
    for (const auto& child : node->getChildren()) {
        collectLabels(child.get(), out);
    }
}

bool isDescendant(const engine::Node* node, const engine::Node* ancestor) {
    for (; node != nullptr; node = node->getParent()) {
        if (node == ancestor) {
            return true;
        }
    }
    return false;
}

// Everything that is wrong with the layout of `dialog` in a frame of `frame`.
std::vector<std::string> layoutFaults(LayerDialog& dialog, engine::Size frame) {
    std::vector<std::string> faults;
    const engine::Rect frameRect(0.0f, 0.0f, frame.width, frame.height);
    const engine::Rect dialogRect = worldRect(dialog, engine::Rect(engine::Vec2(), dialog.getContentSize()));
    if (!inside(dialogRect, frameRect)) {
        faults.push_back("the dialog " + show(dialogRect) + " runs out of the frame");
    }
    std::vector<engine::Sprite*> buttons;
    for (engine::Sprite* button : {dialog.getButtonYes(), dialog.getButtonNo(), dialog.getButtonCross()}) {
        if (button != nullptr && button->isVisible()) {
            buttons.push_back(button);
        }
    }
    std::vector<engine::LabelTTF*> labels;
    collectLabels(dialog.getContent(), labels);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        engine::LabelTTF* label = labels[i];
        const std::string what = quote(*label);
        const engine::Rect text = textRect(*label);
        if (label->getDimensions().height > 0.0f &&
            label->getTextHeight() > label->getDimensions().height + kSlack) {
            faults.push_back(what + " is cut by its box: " + std::to_string(int(label->getTextHeight())) +
                             " of " + std::to_string(int(label->getDimensions().height)) + " points");
        }
        engine::Sprite* owner = nullptr;
        for (engine::Sprite* button : buttons) {
            owner = isDescendant(label, button) ? button : owner;
        }
        const engine::Rect bounds =
            owner != nullptr ? worldRect(*owner, engine::Rect(engine::Vec2(), owner->getContentSize()))
                             : dialogRect;
        if (!inside(text, bounds)) {
            faults.push_back(what + " " + show(text) + " runs out of " +
                             (owner != nullptr ? "its button " : "the dialog ") + show(bounds));
        }
        for (engine::Sprite* button : buttons) {
            const engine::Rect rect =
                worldRect(*button, engine::Rect(engine::Vec2(), button->getContentSize()));
            if (button != owner && overlap(text, rect)) {
                faults.push_back(what + " " + show(text) + " covers a button " + show(rect));
            }
        }
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
            if (overlap(text, textRect(*labels[j]))) {
                faults.push_back(what + " " + show(text) + " and " + quote(*labels[j]) + " " +
                                 show(textRect(*labels[j])) + " cover each other");
            }
        }
    }
    return faults;
}

class DialogsAtEverySize : public SceneTest, public ::testing::WithParamInterface<std::pair<int, int>> {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        const auto [w, h] = GetParam();
        dialog_gallery::useFrame(w, h);
        openData();
        data_->selectEcho(1);
        ASSERT_NE(startScene(), nullptr);
        ASSERT_TRUE(runUntil(ST_START, 5.0f));
    }
    /// Runs frames until the scene is between casts (ST_START or ST_TARGET), at most `seconds`.
    bool betweenCasts(float seconds) {
        for (int i = static_cast<int>(seconds / kDt); i > 0; --i) {
            if (scene_->getState() == ST_START || scene_->getState() == ST_TARGET) {
                return true;
            }
            step();
        }
        return false;
    }
    /// Runs frames until the scene has entered `state` after the first `seen` entries of the trace, at
    /// most `seconds`.
    bool entered(stateFishing state, std::size_t seen, float seconds) {
        for (int i = static_cast<int>(seconds / kDt); i > 0; --i) {
            const std::vector<std::string> now = states();
            if (std::find(now.begin() + static_cast<long>(seen), now.end(), getStateFishingName(state)) !=
                now.end()) {
                return true;
            }
            step();
        }
        return false;
    }
};

std::vector<std::pair<int, int>> frameSizes() {
    std::vector<std::pair<int, int>> sizes;
    for (const GameApp::Resolution& row : GameApp::getResolutionTable()) {
        sizes.emplace_back(int(row.width), int(row.height));
    }
    // The frames of a 1280x720 and a 1000x1000 desktop window.
    sizes.emplace_back(540, 720);
    sizes.emplace_back(750, 1000);
    return sizes;
}

}  // namespace

TEST_P(DialogsAtEverySize, TextsFitAndNothingCoversAnything) {
    const auto [w, h] = GetParam();
    for (const std::string& name : dialog_gallery::names()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(betweenCasts(3.0f));
        ASSERT_TRUE(dialog_gallery::open(name, *scene_, *data_));
        runFor(1.0f);
        LayerDialog* dialog = dialog_gallery::topDialog(*scene_);
        ASSERT_NE(dialog, nullptr);
        for (const std::string& fault : layoutFaults(*dialog, engine::Size(float(w), float(h)))) {
            ADD_FAILURE() << fault;
        }
        back();
        runFor(1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(FrameSizes, DialogsAtEverySize, ::testing::ValuesIn(frameSizes()),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

// Back is the phone's way out of every dialog: each one closes and the scene is between casts again.
class DialogsBack : public DialogsAtEverySize {};

TEST_P(DialogsBack, BackClosesEveryDialogToTheStart) {
    for (const std::string& name : dialog_gallery::names()) {
        if (name == "exit-confirm") {
            continue;  // leaving the question changes no state; it is closed in its own test
        }
        SCOPED_TRACE(name);
        ASSERT_TRUE(betweenCasts(3.0f));
        ASSERT_TRUE(dialog_gallery::open(name, *scene_, *data_));
        runFor(1.0f);
        ASSERT_NE(dialog_gallery::topDialog(*scene_), nullptr);
        const std::size_t seen = states().size();
        back();
        EXPECT_TRUE(entered(ST_START, seen, 3.0f)) << "still in " << getStateFishingName(scene_->getState());
        runFor(1.0f);
        const LayerDialog* left = dialog_gallery::topDialog(*scene_);
        EXPECT_EQ(left, nullptr) << left->getDialogClassName();
    }
}

INSTANTIATE_TEST_SUITE_P(Phone, DialogsBack, ::testing::Values(std::pair{720, 1280}), [](const auto& info) {
    return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
});
