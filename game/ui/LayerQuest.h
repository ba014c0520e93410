#pragma once

#include <string>
#include <vector>

#include "engine/gfx/LabelTTF.h"
#include "engine/gfx/Sprite.h"
#include "game/data/QuestRecord.h"
#include "game/ui/LayerDialog.h"
#include "game/ui/StateFishing.h"

class ScreenHost;

/// The running quest: the fisherman with the quest's name and task (or his congratulations), a diagonal
/// row of the fish to catch (caught ones in colour, the rest dark), the reward texts and the bonus item's
/// picture. A player without a quest gets quest 1. OK on a finished quest pays the reward once, as one
/// change of the progress (experience, every level it passes with its level gold, the quest gold, the
/// bonus item, the next quest), and the next quest's dialog opens by itself after the slide-out; when the
/// reward raised the level, closing that dialog shows the level-up message. OK on an unfinished quest,
/// the cross and Back close it to ST_START.
class LayerQuest : public LayerDialog {
  public:
    /// Language strings.
    static constexpr int kTextTitle = 66;
    static constexpr int kTextComplete = 67;
    static constexpr int kTextReward = 106;
    static constexpr int kTextGold = 176;
    /// Key of the scene timer that opens the next quest's dialog, and its delay beyond the slide-out.
    static constexpr const char* kNextKey = "LayerQuest::onButtonYes";
    static constexpr float kNextExtra = 0.3f;

    /// The dialog of the running quest (quest 1 is created first when none runs), not shown yet; null
    /// (logged) when a picture or label is missing. `levelUpPending`: closing it shows the level-up message.
    static engine::RefPtr<LayerQuest> create(bool levelUpPending = false);
    /// The quest button: opens the dialog over `host` in ST_QUEST. When it cannot be made the failure is
    /// logged and the scene goes back to ST_START. Only between casts; false when nothing was shown.
    static bool showQuest(ScreenHost& host);
    /// The gold a finished quest pays at the player's level: 5 x quest id + 10 x level.
    static int questGold(int questId, int fisherLevel);
    /// The two texts of the dialog (the fisherman's words; the reward lines).
    static std::string makeQuestText(const QuestRecord& quest);
    static std::string makeRewardText(const QuestRecord& quest, int fisherLevel);

    /// OK: pays a finished quest and opens the next one, or closes an unfinished one to ST_START.
    void onButtonYes(engine::Ref* sender) override;
    /// Cross and Back: ST_START (or the level-up message), closes.
    void onButtonCancel(engine::Ref* sender) override;
    void onKeyReleased(KeyCode key, engine::Event* event) override;
    const char* getDialogClassName() const override { return "LayerQuest"; }

    /// The quest as read when the dialog was made.
    const QuestRecord& getQuest() const { return quest_; }
    /// The fish pictures, first to last; borrowed.
    const std::vector<engine::RefPtr<engine::Sprite>>& getFishSprites() const { return fish_; }
    engine::Sprite* getBonusPicture() const { return bonus_.get(); }
    engine::Sprite* getCharacter() const { return character_.get(); }
    engine::LabelTTF* getQuestLabel() const { return questLabel_.get(); }
    engine::LabelTTF* getRewardLabel() const { return rewardLabel_.get(); }
    /// True once OK has paid this dialog's quest.
    bool isPaid() const { return paid_; }

  protected:
    LayerQuest() = default;
    friend struct engine::Creator;
    bool init(bool levelUpPending);

  private:
    void closeTo(stateFishing next);

    QuestRecord quest_;
    engine::RefPtr<engine::Sprite> character_;
    engine::RefPtr<engine::Sprite> arrow_;
    engine::RefPtr<engine::Sprite> bonus_;
    engine::RefPtr<engine::LabelTTF> questLabel_;
    engine::RefPtr<engine::LabelTTF> rewardLabel_;
    std::vector<engine::RefPtr<engine::Sprite>> fish_;
    bool levelUpPending_ = false;
    bool paid_ = false;
};
