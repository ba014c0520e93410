#pragma once

#include <string>

#include "engine/scene/Layer.h"
#include "game/data/ListRecords.h"
#include "game/input/KeyboardInterface.h"

/// The kinds of records list; only the best catches exist.
enum eRecords : int {
    RECORDS_BEST_FISH = 0,
};

/// The records screen's model: which list it shows, the list (BestFishRecord rows, owned) and its title,
/// and the game-services buttons. LayerVRecords is the screen itself. Main thread only.
class LayerRecords : public engine::Layer, public KeyboardInterface {
  public:
    /// Tag of the records screen on the scene.
    static constexpr int kTag = 200;
    /// Language string of the best catches' title.
    static constexpr int kTextBestFish = 52;
    /// Key of the stored game-services flag.
    static constexpr const char* kKeyGameServices = "keyGooglePlayServices";

    /// The records button: opens the screen of `kind` over the current screen host in ST_RECORDS. When it
    /// cannot be made the failure is logged and the scene goes back to ST_START. False when nothing was
    /// shown (only between casts: ST_START or ST_TARGET).
    static bool showRecords(eRecords kind);
    /// Removes the open screen and sends the scene to ST_START.
    static void closeRecords();
    /// The open screen, or null; borrowed.
    static LayerRecords* getInstance();

    /// Loads the list of the current kind and its title; false when there is no such list.
    bool loadCurrentListRecords();
    eRecords getKind() const { return kind_; }
    const ListRecords& getList() const { return list_; }
    const std::string& getTitle() const { return title_; }

    /// The game-services buttons (sender: the pressed item or null): click, then sign in if needed and show.
    virtual void onButtonGooglePlusSignIn(engine::Ref* sender);
    virtual void onButtonGooglePlusSignOut(engine::Ref* sender);
    virtual void onButtonGooglePlusLeaderboards(engine::Ref* sender);
    virtual void onButtonGooglePlusAchievements(engine::Ref* sender);

  protected:
    LayerRecords() = default;
    ~LayerRecords() override;

    eRecords kind_ = RECORDS_BEST_FISH;
    ListRecords list_;
    std::string title_;
    static LayerRecords* instance_;
};
