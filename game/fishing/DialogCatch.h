#pragma once

#include <string>
#include <vector>

#include "engine/gfx/LabelTTF.h"
#include "engine/gfx/Sprite.h"
#include "game/ui/LayerDialog.h"

class FishRecord;

/// The landed catch: the fish's picture and name, a record line when it beats the best catches, up to three
/// stars for where its weight lies in the species' range, the catch text (size word, weight, length,
/// silver) with the species' description, and the choice between the silver and a twentieth of it in gold
/// (a collection item shows its collections and one button). Taking the reward adds the experience; a new
/// level pays ten gold per level number and leads to ST_OPEN_LEVEL, otherwise the scene returns to ST_START.
class DialogCatch : public LayerDialog {
  public:
    /// How the player takes the catch's reward.
    enum class Payment { Silver, Gold };

    /// What a catch is worth.
    struct Reward {
        int silver = 0;
        int experience = 0;
        int stars = 0;
        float pictureScale = 1.0f;
    };

    /// The dialog (not shown yet); null when a picture or label cannot be made. The values are those of
    /// catchReward / makeCatchText; `bestOfSpecies` and `bestOverall` are the heaviest earlier catches
    /// (grams, 0 for none) read before this catch was logged.
    static engine::RefPtr<DialogCatch> create(int fishId, const std::string& picture, float pictureScale,
                                              int experience, int silver, const std::string& name,
                                              const std::string& catchText, const std::string& info,
                                              int stars, bool collectionItem, int weight, int bestOfSpecies,
                                              int bestOverall);

    /// Silver, experience, stars and picture scale of a landed fish of weight fish.weight (a collection item:
    /// its price, no experience, 3 stars, scale 0.75).
    static Reward catchReward(const FishRecord& fish, bool collectionItem);
    /// The gold offered instead of `silver`: silver / 20, but 1 when that is below 2.
    static int goldFor(int silver);
    /// The size word's language string for `weight` in the species' range: 26 small, 27 medium, 29 big.
    static int sizeWordId(const FishRecord& fish, int weight);
    /// "950" and text 33 up to 1000 g, else "1.050" and text 32.
    static std::string formatWeight(int grams);
    /// "100" and text 35 up to 100, else "1.05" and text 34.
    static std::string formatLength(int length);
    /// The catch text of a fish: size word, weight, length and "+silver", one per line.
    static std::string makeCatchText(const FishRecord& fish, int silver);
    /// The record line's language string: 233 for a species never caught, 235 when the weight beats the
    /// overall best, 234 when it beats the species' best, 0 for none.
    static int recordTextId(int weight, int bestOfSpecies, int bestOverall);

    /// Takes the silver and closes the dialog.
    void onButtonYes(engine::Ref* sender) override;
    /// Takes the gold and closes the dialog.
    void onButtonNo(engine::Ref* sender) override;
    /// Credits the reward once per dialog in `payment`, adds the experience and moves the scene on; later
    /// calls do nothing.
    void onButtonPressed(Payment payment);
    /// The bait the fish took (for the analytics of the payment); 0 until set.
    void setBaitId(int baitId) { baitId_ = baitId; }
    /// Back takes the silver; every key is stopped.
    void onKeyReleased(KeyCode key, engine::Event* event) override;

    const char* getDialogClassName() const override { return "DialogCatch"; }

    /// Values shown; for tests and the trace.
    int getFishId() const { return fishId_; }
    int getSilver() const { return silver_; }
    int getGold() const { return goldFor(silver_); }
    int getExperience() const { return experience_; }
    int getStars() const { return stars_; }
    bool isCollectionItem() const { return collectionItem_; }
    bool isPressed() const { return pressed_; }
    bool isLevelUp() const { return levelUp_; }
    /// The labels and pictures; borrowed, null when absent.
    engine::LabelTTF* getTitleLabel() const { return titleLabel_.get(); }
    engine::LabelTTF* getTextLabel() const { return textLabel_.get(); }
    engine::LabelTTF* getRecordLabel() const { return recordLabel_.get(); }
    engine::LabelTTF* getRecordDiffLabel() const { return recordDiffLabel_.get(); }
    engine::Sprite* getFishPicture() const { return fishPicture_.get(); }
    const std::vector<engine::RefPtr<engine::Sprite>>& getStarPictures() const { return starPictures_; }

  protected:
    DialogCatch() = default;
    friend struct engine::Creator;

  private:
    struct Values {
        int fishId;
        std::string picture;
        float pictureScale;
        int experience;
        int silver;
        std::string name;
        std::string catchText;
        std::string info;
        int stars;
        bool collectionItem;
        int weight;
        int bestOfSpecies;
        int bestOverall;
    };
    bool init(const Values& values);
    using LayerDialog::init;
    bool initPicture(const std::string& picture, float pictureScale);
    bool initRecordLine(int weight, int bestOfSpecies, int bestOverall);
    bool initStars(int stars);
    bool initCollections(int itemId);

    int fishId_ = 0;
    int silver_ = 0;
    int experience_ = 0;
    int stars_ = 0;
    bool collectionItem_ = false;
    std::string name_;
    std::string catchText_;
    std::string info_;
    int baitId_ = 0;
    bool pressed_ = false;
    bool levelUp_ = false;
    engine::RefPtr<engine::LabelTTF> titleLabel_;
    engine::RefPtr<engine::LabelTTF> textLabel_;
    engine::RefPtr<engine::LabelTTF> recordLabel_;
    engine::RefPtr<engine::LabelTTF> recordDiffLabel_;
    engine::RefPtr<engine::Sprite> fishPicture_;
    std::vector<engine::RefPtr<engine::Sprite>> starPictures_;
};
