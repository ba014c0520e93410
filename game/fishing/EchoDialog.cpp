/*
 * Builds a dialog that shows the sounder's state, charge and remaining time, and sells a refill.
 * init reads Echo once, fixes the price and lays out the pictures and texts; onButtonYes takes
 * that same price, fills the sounder, rewrites both labels and closes. The price member ties these
 * steps together: it must be set before the price text is built, and 0 means there is nothing to
 * buy. Cancel and Back close without touching the charge or the gold.
 */
#include "game/fishing/EchoDialog.h"

#include <algorithm>

#include "engine/events/Event.h"
#include "engine/scene/Director.h"
#include "game/data/DataModel.h"
#include "game/fishing/Echo.h"
#include "game/fishing/LayerIndicators.h"
#include "game/services/Analytics.h"
#include "game/shell/FontManager.h"
#include "game/shell/Helpers.h"
#include "game/shell/Lang.h"
#include "game/shell/TarvoSound.h"
#include "game/ui/ScreenHost.h"

namespace {

// The dialog picture and the language string of each bonus 1 … 5.
struct BonusView {
    EchoBonus bonus;
    const char* picture;
    int text;
};
// ECHO_BONUS_NONE has no row, so its picture name and text come out empty; init and onButtonYes
// test for it first and use the scanning view instead.
constexpr BonusView kBonusViews[] = {
    {ECHO_BONUS_SMALL_FISH, "echo_bonus_smalfish.png", 194},
    {ECHO_BONUS_MANY_FISH, "echo_bonus_manyfishes.png", 196},
    {ECHO_BONUS_BIG_FISH, "echo_bonus_bigfish.png", 195},
    {ECHO_BONUS_TREASURE, "echo_bonus_treasure.png", 197},
    {ECHO_BONUS_MYSTERY, "echo_bonus_question.png", 198},
};

// The pointer leads into the static table, so it stays valid and must not be freed; null means the
// bonus has no view.
const BonusView* findBonusView(EchoBonus bonus) {
    for (const BonusView& view : kBonusViews) {
        if (view.bonus == bonus) {
            return &view;
        }
    }
    return nullptr;
}

constexpr const char* kDpadScreen = "echo_dialog";
constexpr const char* kChargingPicture = "echo_bonus_charge.png";
constexpr const char* kScanPicture = "echo_bonus_scan.png";
constexpr const char* kPowerCellPicture = "powercell1.png";
constexpr const char* kGoldButtonPicture = "shop_button_gold.png";

enum TextId {
    TEXT_CHARGING = 192,
    TEXT_SCANNING = 193,
    TEXT_CHARGE = 199,
    TEXT_TIME_LEFT = 200,
    TEXT_MINUTES = 201,
    TEXT_PRICE = 202,
    TEXT_GOLD = 203,
    TEXT_FULL = 204,
    TEXT_RECHARGE = 205,
    TEXT_RECHARGED = 206,
    TEXT_TITLE = 207,
};

// The dialog's share of the window's width, and its height as a share of its width on narrow screens.
constexpr float kWidthShare = 0.85f;
// Applies below a window width of 640: a window 600 wide gives a dialog of about 510 by 663, while
// one 800 wide gives a square of about 680.
constexpr float kNarrowHeightShare = 1.3f;
constexpr float kNarrowScreen = 640.0f;
// Gold for recharging a sounder from empty.
constexpr float kFullPrice = 100.0f;
constexpr float kTitleSize = 50.0f;
// Width of the info and price boxes as a share of the dialog's width; they start at its middle.
constexpr float kTextBoxShare = 0.45f;
constexpr float kTextSize = 30.0f;
constexpr float kButtonCaptionScale = 0.75f;
// Dimming marks a refill the player cannot afford; the button stays in place.
constexpr uint8_t kDimmedOpacity = 120;
const engine::Color3B kDimmedColor{204, 204, 204};
const engine::Color4B kTextColor(0, 0, 0, 255);

// The localized string `id`, copied: the language table hands out one shared buffer.
std::string text(int id) {
    return Lang::getStrUtf8(id);
}

// A picture scaled to fit `maxHeight` and a part of the window's width, at its place in the left column.
void placePicture(engine::Sprite* picture, float maxHeight, float winWidth, float y) {
    const engine::Size size = picture->getContentSize();
    // Stays 1 for a picture without a size, which would otherwise cause a division by zero.
    float scale = 1.0f;
    if (size.width > 0.0f && size.height > 0.0f) {
        // Taking the smaller ratio keeps the proportions and respects both limits. It may also
        // enlarge a small picture, as nothing caps it at 1.
        scale = std::min(maxHeight / size.height, kWidthShare * 0.35f * winWidth / size.width);
    }
    picture->setScale(scale);
    // The x position follows the scaled width. A picture at its width limit, 0.35 of the dialog,
    // is placed at 0.8 * 0.35 = 0.28 of the dialog's width, left of the texts that start at the
    // middle.
    picture->setPosition(0.8f * size.width * scale, y);
}

}  // namespace

engine::RefPtr<EchoDialog> EchoDialog::create() {
    return engine::createWithInit<EchoDialog>();
}

std::string EchoDialog::getBonusTextureName(EchoBonus bonus) {
    const BonusView* view = findBonusView(bonus);
    return view ? view->picture : std::string();
}

std::string EchoDialog::getBonusText(EchoBonus bonus) {
    const BonusView* view = findBonusView(bonus);
    return view ? text(view->text) : std::string();
}

bool EchoDialog::init() {
    dpadScreen = kDpadScreen;
    const float winWidth = engine::Director::getInstance()->getWinSize().width;
    const int width = static_cast<int>(kWidthShare * winWidth);
    const int height =
        winWidth < kNarrowScreen ? static_cast<int>(kWidthShare * winWidth * kNarrowHeightShare) : width;
    if (!LayerDialog::init(width, height, DIALOG_TYPE_DEFAULT)) {
        return false;
    }
    Echo* echo = Echo::getInstance();
    // The price covers only the missing part: a charge of 250 costs 75 gold, and a recharge 45
    // minutes into its hour costs 25. The cast rounds down, so a charge of 995 costs 0 and gets no
    // button.
    price = static_cast<int>(kFullPrice * (1.0f - echo->getChargingPart()));
    const int gold = DataModel::getDataModel()->getCurrentFisher()->gold;

    // The gold button comes first so that the contents are laid out above the button row.
    if (price > 0) {
        const std::string caption = text(TEXT_RECHARGE);
        if (!initButton1(kGoldButtonPicture, false, caption.c_str())) {
            return false;
        }
        if (engine::Node* label = buttonYes->getChildByName("label")) {
            label->setScale(label->getScale() * kButtonCaptionScale);
        }
        // The dimmed button is not disabled, so onButtonYes has to compare the gold with the price
        // again.
        if (gold < price) {
            // Cascading passes the colour and opacity on to the caption, which is a child of the
            // button.
            buttonYes->setCascadeColorEnabled(true);
            buttonYes->setCascadeOpacityEnabled(true);
            buttonYes->setOpacity(kDimmedOpacity);
            buttonYes->setColor(kDimmedColor);
        }
    }

    const float topBand = static_cast<float>(getTopHeight());
    const float botBand = static_cast<float>(getBotHeight());
    // The height left between the title band and the button band; the pictures and texts are
    // placed as shares of it, so they adapt to the button row.
    const float free = static_cast<float>(height) - topBand - botBand;
    const float pictureHeight = 0.3f * free;
    const char* font = FontManager::getInstance().getTrueTypeFont();

    engine::RefPtr<engine::LabelTTF> title =
        engine::LabelTTF::create(text(TEXT_TITLE), font, scaleTitle * kTitleSize, engine::Size(),
                                 engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (!title) {
        return false;
    }
    title->setPosition(0.5f * width, height - 0.5f * topBand);
    content->addChild(title, 1);

    std::string firstText;
    std::string pictureName;
    const EchoBonus bonus = echo->getCurrentBonus();
    // Recharging takes precedence over an announced bonus, and scanning is what remains when there
    // is neither.
    if (echo->isCharging()) {
        pictureName = kChargingPicture;
        firstText = text(TEXT_CHARGING);
    } else if (bonus != ECHO_BONUS_NONE) {
        pictureName = getBonusTextureName(bonus);
        firstText = getBonusText(bonus);
    } else {
        pictureName = kScanPicture;
        firstText = text(TEXT_SCANNING);
    }
    statePicture = createSprite(pictureName.c_str());
    engine::RefPtr<engine::Sprite> powerCell = createSprite(kPowerCellPicture);
    if (!statePicture || !powerCell) {
        return false;
    }
    placePicture(statePicture.get(), pictureHeight, winWidth, botBand + 0.75f * free);
    content->addChild(statePicture, 1);
    // The rows are centred at 0.75 and 0.375 of the free height. With pictures at most 0.3 of it
    // high, they cover 0.6 to 0.9 and 0.225 to 0.525 and do not meet.
    placePicture(powerCell.get(), pictureHeight, winWidth, botBand + 0.375f * free);
    content->addChild(powerCell, 1);

    // The texts keep clear of the frame's right rim: their boxes end at 0.95 of the width.
    infoLabel = engine::LabelTTF::create(buildInfoText(firstText), font, scaleText * kTextSize,
                                         engine::Size(kTextBoxShare * width, 0.5f * free),
                                         engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    priceLabel = engine::LabelTTF::create(buildPriceText(), font, scaleText * kTextSize,
                                          engine::Size(kTextBoxShare * width, pictureHeight),
                                          engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    if (!infoLabel || !priceLabel) {
        return false;
    }
    // Both texts are drawn at the size of whichever had to shrink more, so they read as one column.
    fitLabel(infoLabel.get(), infoLabel->getDimensions());
    fitLabel(priceLabel.get(), priceLabel->getDimensions());
    // Has to be read after both fitLabel calls, since they are what may lower the font sizes.
    const float textSize = std::min(infoLabel->getFontSize(), priceLabel->getFontSize());
    for (engine::LabelTTF* label : {infoLabel.get(), priceLabel.get()}) {
        label->setFontSize(textSize);
        label->setTextColor(kTextColor);
        // Anchoring at the left edge makes the x position the start of the text box, so a box
        // placed at 0.5 with a width of 0.45 ends at 0.95.
        label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        content->addChild(label, 1);
    }
    // These are the same heights as the two pictures, so each text stands beside its own.
    infoLabel->setPosition(0.5f * width, botBand + 0.75f * free);
    priceLabel->setPosition(0.5f * width, botBand + 0.375f * free);

    return initButtonCancel();
}

std::string EchoDialog::buildInfoText(const std::string& firstText) const {
    Echo* echo = Echo::getInstance();
    // Rounded down, so 100% appears only at a full charge; 999 units read as 99%.
    const int percent = static_cast<int>(echo->getChargePart() * 100.0f);
    // getChargeChangeTime drops the fraction of a minute, and the added 1 rounds up instead: 49.5
    // minutes left show as 50, and a recharge that has just begun shows 60.
    return firstText + "\n" + text(TEXT_CHARGE) + ": " + std::to_string(percent) + "%\n" +
           text(TEXT_TIME_LEFT) + ": " + std::to_string(echo->getChargeChangeTime() + 1) + " " +
           text(TEXT_MINUTES);
}

std::string EchoDialog::buildPriceText() const {
    // The price is 0 either because init found nothing worth charging for or because onButtonYes
    // has just been paid.
    if (price == 0) {
        return text(TEXT_FULL);
    }
    return text(TEXT_PRICE) + " " + std::to_string(price) + " " + text(TEXT_GOLD);
}

void EchoDialog::onButtonYes(engine::Ref* /*sender*/) {
    // Stops a second tap from paying again while the dialog is closing.
    if (isClosing()) {
        return;
    }
    TarvoSound::play_effect(EFFECT_TAP, false);
    DataModel* data = DataModel::getDataModel();
    // The gold is read at the moment of the tap, as it may differ from the amount init used for
    // dimming the button.
    if (price <= 0 || data->getCurrentFisher()->gold < price) {
        return;
    }
    Echo* echo = Echo::getInstance();
    // The text tells a sounder that was recharging that it is ready now.
    const bool wasCharging = echo->isCharging();
    const int paid = price;
    // The player pays the price that was displayed, even if the recharge has advanced since the
    // dialog opened.
    data->addGold(-paid);
    // Has to come before the texts are rebuilt, because buildInfoText reads the charge and the
    // remaining time from Echo.
    echo->chargeFull();
    if (LayerIndicators::indicators) {
        LayerIndicators::indicators->refresh();
    }
    gaLogEvent("ECHO", "CHARGE", std::to_string(paid), 0);
    // Cleared before buildPriceText so that it returns the "full" text.
    price = 0;
    priceLabel->setString(buildPriceText());
    fitLabel(priceLabel.get(), priceLabel->getDimensions());
    std::string firstText;
    // chargeFull leaves the bonus alone, so one announced before the payment is still shown.
    const EchoBonus bonus = echo->getCurrentBonus();
    if (wasCharging) {
        firstText = text(TEXT_RECHARGED);
    } else if (bonus != ECHO_BONUS_NONE) {
        firstText = getBonusText(bonus);
    } else {
        firstText = text(TEXT_SCANNING);
    }
    infoLabel->setString(buildInfoText(firstText));
    fitLabel(infoLabel.get(), infoLabel->getDimensions());
    if (buttonYes) {
        buttonYes->setVisible(false);
    }
    close();
}

void EchoDialog::onButtonCancel(engine::Ref* /*sender*/) {
    if (isClosing()) {
        return;
    }
    TarvoSound::play_effect(EFFECT_TAP, false);
    close();
}

void EchoDialog::onKeyReleased(KeyCode key, engine::Event* event) {
    // Stopped before the key is examined, so keys other than Back do not travel on to other
    // listeners either.
    event->stopPropagation();
    if (key == KeyCode::KEY_BACK) {
        onButtonCancel(nullptr);
    }
}

void EchoDialog::close() {
    // There may be no current host; the dialog is then simply removed.
    if (ScreenHost* host = ScreenHost::current()) {
        host->backToIdle();
    }
    // Kept as the last step, and callers do nothing after close(), because removal may release the
    // dialog.
    removeSelf();
}
