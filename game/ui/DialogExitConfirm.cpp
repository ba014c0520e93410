#include "game/ui/DialogExitConfirm.h"

#include "engine/scene/Director.h"
#include "game/input/DPadControlManager.h"
#include "game/shell/Lang.h"
#include "game/ui/ScreenHost.h"

using engine::RefPtr;

namespace {

// Language strings of the question and its buttons.
constexpr int kTextAttention = 104;
constexpr int kTextLeaveQuestion = 107;
constexpr int kTextYes = 108;
constexpr int kTextNo = 109;

}  // namespace

// Lang hands out one shared buffer, so each text is copied before the next is read.
DialogExitConfirm::DialogExitConfirm()
    : DialogMessage(std::string(Lang::getStrUtf8(kTextAttention)),
                    std::string(Lang::getStrUtf8(kTextLeaveQuestion)), "", ST_START) {}

RefPtr<DialogExitConfirm> DialogExitConfirm::create() {
    return engine::createWithInit<DialogExitConfirm>();
}

bool DialogExitConfirm::init() {
    dpadScreen = "exit";
    const engine::Size screen = engine::Director::getInstance()->getWinSize();
    const bool tiny = screen.width <= 240.0f;
    const int width = dialogSize(screen.width * (tiny ? 0.95f : 0.8f));
    const int height = dialogSize(tiny ? screen.height * 0.8f : screen.height * 0.3f);
    if (!LayerDialog::init(width, height, DIALOG_TYPE_DEFAULT) || !initTexts() || !initButtonYesNo()) {
        return false;
    }
    const std::string yes = Lang::getStrUtf8(kTextYes);
    const std::string no = Lang::getStrUtf8(kTextNo);
    const std::pair<engine::Sprite*, const std::string*> captions[2] = {{buttonYes.get(), &yes},
                                                                        {buttonNo.get(), &no}};
    for (const auto& [picture, caption] : captions) {
        RefPtr<engine::Node> label = makeCaption(picture, caption->c_str(), 0.6f);
        if (!label) {
            return false;
        }
        picture->addChild(label, 1);
    }
    // Staying is what a stray Enter should choose.
    DPadControlManager::getInstance()->setDefault(dpadScreen, "no");
    return true;
}

void DialogExitConfirm::onButtonYes(engine::Ref* sender) {
    LayerDialog::onButtonYes(sender);
    if (ScreenHost* host = ScreenHost::current()) {
        host->closeApp();
    }
}

// Leaving the question open changes nothing of the scene: it stays in the state it was in.
void DialogExitConfirm::onButtonNo(engine::Ref* sender) {
    LayerDialog::onButtonCancel(sender);
}

void DialogExitConfirm::onButtonCancel(engine::Ref* sender) {
    LayerDialog::onButtonCancel(sender);
}
