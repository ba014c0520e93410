#pragma once

#include <string>

#include "engine/gfx/DrawNode.h"
#include "engine/gfx/LabelTTF.h"
#include "game/fishing/Angling.h"
#include "game/ui/LayerDialog.h"

class FishRecord;

/// The fish that got away: a title, the fish shown a little larger than it was, what broke and why, and a
/// small chart of the fight's line tension over time against what the weakest link holds. Its button and
/// Back return the scene to ST_START.
class DialogLost : public LayerDialog {
  public:
    /// Language strings of the cause of a loss and of the chart.
    static constexpr int kTextHookGaveWay = 360;  // then line 361, reel 362, rod 363
    static constexpr int kTextBoatOverloaded = 364;
    static constexpr int kTextSnapped = 365;
    static constexpr int kTextTooTight = 366;
    static constexpr int kTextSlack = 367;
    static constexpr int kTextChartTitle = 368;
    static constexpr int kTextChartLimit = 369;
    static constexpr int kTextSeconds = 370;
    /// The short message when the fish left the float without a strike.
    static constexpr int kTextFishGone = 371;

    /// The dialog without a chart (not shown yet); null when a picture or label cannot be made.
    static engine::RefPtr<DialogLost> create(const std::string& title, const std::string& text);
    /// The dialog with the chart of `fight` (copied); null when a picture or label cannot be made.
    static engine::RefPtr<DialogLost> create(const std::string& title, const std::string& text,
                                             const AnglingRecord& fight);

    /// One sentence of why the fish got away, from the fight's figures ("The hook gave way at 3.4 kg; it
    /// holds 2.2 kg."); "" for a fight that was not lost.
    static std::string causeText(const AnglingRecord& fight);

    /// The loss text: the name, and for a fish the size word, the weight and the length as shown (a tenth
    /// of the species' range more, at most its maximum), then the language string `messageId` of what
    /// broke (nothing for 0).
    static std::string makeLostText(const FishRecord& fish, bool collectionItem, int messageId);
    /// The weight and length shown for a lost fish.
    static int shownWeight(const FishRecord& fish);
    static int shownLength(const FishRecord& fish);
    /// The tackle named by a broken-tackle message (91 "hook", 92 "line", 93 "reel", 94 "rod", 100 "boat"),
    /// "" for 0 or any other number; a static string.
    static const char* brokenName(int messageId);

    /// Puts the scene into ST_START and closes the dialog.
    void onButtonYes(engine::Ref* sender) override;
    /// Back acts as the button; every key is stopped.
    void onKeyReleased(KeyCode key, engine::Event* event) override;

    const char* getDialogClassName() const override { return "DialogLost"; }

    /// The labels; borrowed.
    engine::LabelTTF* getTitleLabel() const { return titleLabel_.get(); }
    engine::LabelTTF* getTextLabel() const { return textLabel_.get(); }
    /// The tension chart; null without a fight record. Borrowed.
    engine::DrawNode* getChart() const { return chart_.get(); }

  protected:
    DialogLost() = default;
    friend struct engine::Creator;

  private:
    bool init(const std::string& title, const std::string& text, const AnglingRecord* fight);
    using LayerDialog::init;
    // Draws the tension chart into the rectangle `area` of the content; false when a label fails.
    bool initChart(const AnglingRecord& fight, const engine::Rect& area);

    std::string title_;
    std::string text_;
    engine::RefPtr<engine::LabelTTF> titleLabel_;
    engine::RefPtr<engine::LabelTTF> textLabel_;
    engine::RefPtr<engine::DrawNode> chart_;
};
