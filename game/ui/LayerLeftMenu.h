#pragma once

#include "engine/gfx/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "game/ui/DialogOptions.h"

/// The column of five buttons at the left edge of the fishing scene, top to bottom: quest, records,
/// collections, options and achievements, with a mark on the quest button when a quest is finished or none
/// runs. It slides in with show() and out with hide(); the scene shows it only in ST_START and ST_TARGET,
/// and a press in any other state is ignored. The quest and options dialogs open directly; records and
/// collections through the openers the scene registered (ScreenOpeners).
class LayerLeftMenu : public engine::Layer {
  public:
    /// Tag of the button menu in the layer.
    static constexpr int kMenuTag = 321;
    /// Number of buttons.
    static constexpr int kButtonCount = 5;
    /// Seconds of the slide in and out.
    static constexpr float kSlideTime = 0.1f;

    /// The menu, out of sight until show(); null when a picture cannot be made.
    static engine::RefPtr<LayerLeftMenu> create();

    /// Slides the column in, makes the layer visible and updates the quest mark.
    void show();
    /// Slides the column out of sight and hides the quest mark.
    void hide();
    /// Builds the buttons again (after tackle or quests changed); false when a picture is missing, the
    /// buttons built before it stay.
    bool reloadLeftMenu();
    /// Shows the quest mark when no quest runs or the running quest is complete, hides it otherwise.
    void checkQuestComplete();

    /// The button handlers (sender: the pressed item, may be null). Each acts only in ST_START or ST_TARGET
    /// and plays the click first.
    void onButtonQuest(engine::Ref* sender);
    void onButtonRecords(engine::Ref* sender);
    void onButtonCollections(engine::Ref* sender);
    void onButtonOptions(engine::Ref* sender);
    void onButtonAchievements(engine::Ref* sender);

    /// What the options dialog offers beyond the volumes (the tutorial row); the scene sets it once it
    /// knows the tutorial. Empty by default: the row is hidden.
    void setOptionsSetup(OptionsSetup setup) { optionsSetup_ = std::move(setup); }

    /// The button menu (tag kMenuTag), the buttons (0 quest .. 4 achievements) and the quest mark; borrowed,
    /// null when not built.
    engine::Menu* getMenu() const { return menu_.get(); }
    engine::MenuItemSprite* getButton(int index) const;
    engine::Sprite* getQuestMark() const { return questMark_.get(); }
    /// The buttons' scale and the column's scaled width.
    float getButtonScale() const { return buttonScale_; }
    float getMenuWidth() const { return menuWidth_; }
    /// The x of the layer while shown (0) and while hidden (-1.1 x the column width).
    float getHiddenX() const { return -1.1f * menuWidth_; }

  protected:
    LayerLeftMenu() = default;
    friend struct engine::Creator;
    bool init() override;

  private:
    bool build();

    engine::RefPtr<engine::Menu> menu_;
    engine::RefPtr<engine::MenuItemSprite> buttons_[kButtonCount];
    engine::RefPtr<engine::Sprite> questMark_;
    float buttonScale_ = 1.0f;
    float menuWidth_ = 0.0f;
    OptionsSetup optionsSetup_;
};
