#pragma once

#include <vector>

#include "engine/gfx/DrawNode.h"
#include "engine/ui/ScrollView.h"
#include "game/data/FishRecord.h"
#include "game/ui/LayerDialog.h"

class ScreenHost;

/// Who bites here: for the current water, bait and hook, the name of every fish that can bite with a bar
/// of its chance next to the likeliest one (green, orange or red), and a note on what the bars mean. The
/// cross (D-pad screen "level_info", tag "close"; Enter presses it) and Back close it and send the scene to
/// ST_START; up and down keys scroll a list too long for the dialog.
class LevelInfoDialog : public LayerDialog {
  public:
    /// Language strings of the title and the note.
    static constexpr int kTextTitle = 232;
    static constexpr int kTextNote = 236;
    /// D-pad screen of the cross.
    static constexpr const char* kDpadScreen = "level_info";
    /// The colour of a chance bar.
    enum class BarColor { Green, Orange, Red };

    /// The dialog over the fish that can bite now (DataModel::getPossibleFishes), not shown yet; null
    /// (logged) when a picture or label is missing.
    static engine::RefPtr<LevelInfoDialog> create();
    /// The same for the given fish (chance = occurrence).
    static engine::RefPtr<LevelInfoDialog> create(std::vector<FishRecord> fish);
    /// The info button: opens the dialog over `host` in ST_PROBABILITY; when it cannot be made the failure
    /// is logged and the scene goes back to ST_START. Only between casts; false when nothing was shown.
    static bool showLevelInfo(ScreenHost& host);

    /// The dialog's height as a share of 1.8 x the screen width for `fishCount` rows: 0.17 up to three
    /// fish, 0.04 more for each of the fourth and fifth, 0.285 from six on.
    static float heightFactor(int fishCount);
    /// The colour of a bar whose chance is `ratio` of the likeliest fish's: green above 0.8, orange above
    /// 0.35, red otherwise.
    static BarColor barColor(float ratio);

    /// Cross and Back: ST_START, closes.
    void onButtonCancel(engine::Ref* sender) override;
    void onKeyPressed(KeyCode key, engine::Event* event) override;
    void onKeyReleased(KeyCode key, engine::Event* event) override;
    const char* getDialogClassName() const override { return "LevelInfoDialog"; }

    /// The fish in the order shown (likeliest first) and their bars' ratios; the bars; the scroll view.
    const std::vector<FishRecord>& getFish() const { return fish_; }
    const std::vector<float>& getRatios() const { return ratios_; }
    engine::DrawNode* getBars() const { return bars_.get(); }
    engine::ScrollView* getScrollView() const { return scroll_.get(); }

  protected:
    LevelInfoDialog() = default;
    friend struct engine::Creator;
    bool init(std::vector<FishRecord> fish);

  private:
    std::vector<FishRecord> fish_;
    std::vector<float> ratios_;
    engine::RefPtr<engine::DrawNode> bars_;
    engine::RefPtr<engine::ScrollView> scroll_;
};
