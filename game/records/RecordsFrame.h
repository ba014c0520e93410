#pragma once

#include <functional>
#include <string>

#include "engine/gfx/LabelTTF.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/TableView.h"
#include "game/input/KeyboardInterface.h"
#include "game/ui/StateFishing.h"

/// The frame shared by the records and collections screens: the header banner ("zagl_verh.png") with the
/// title under the status panel, the bottom banner ("zagl_niz.png") with the back button, and the table of
/// rows between them; the banners slide in from the edges and the table rises from below, and they leave
/// the same way. It also holds what the two screens do alike: opening over the screen host, Back (the
/// button, key code 6, or Enter on the focused back button, D-pad tag "back") that slides the screen out
/// once and then closes it, and the keys that walk the screen. Owned by its screen; the nodes are children
/// of the screen's layer.
class RecordsFrame {
  public:
    /// D-pad tag of the back button.
    static constexpr const char* kBackTag = "back";

    /// Tag of the title label in the header node.
    static constexpr int kTitleTag = 10000;
    /// Key of the scene timer that runs the completion of hide().
    static constexpr const char* kHideKey = "LayerVRecords::hide";

    /// The screen scale: window width / 720, at least 0.5.
    static float screenScale(float windowWidth);
    /// A row's size on a window `windowWidth` points wide: 0.95 of it wide, 0.5 of it high (0.6 at 240
    /// points or less), both whole points.
    static engine::Size rowSize(float windowWidth);
    /// A picture by name, or null with "<who>: picture not found:<name>" logged.
    static engine::RefPtr<engine::Sprite> picture(const char* who, const std::string& name);

    /// Opens a screen over the current screen host between casts: `make` builds it (null when it cannot),
    /// it is added to the host's scene at z 0 under `tag` and the host enters `state`. A screen that cannot
    /// be made sends the host back to ST_START. False when nothing was shown.
    static bool openOnHost(int tag, stateFishing state,
                           const std::function<engine::RefPtr<engine::Layer>()>& make);
    /// Removes the host scene's child `tag` when `isScreen` accepts it, and sends the host to ST_START.
    static void closeOnHost(int tag, const std::function<bool(engine::Node*)>& isScreen);

    /// Builds the banners, title, back button and table on `layer`; `back` runs on the back button, which
    /// keys reach as (`dpadScreen`, "back"). False (logged) when a picture or the title is missing.
    /// `topInset`: points the status panel takes at the top.
    bool build(engine::Layer& layer, const std::string& title, float topInset,
               engine::TableViewDataSource* source, engine::TableViewDelegate* delegate,
               const std::string& dpadScreen, std::function<void()> back);
    /// Listens for keys on `screen` through `keys`: Back (code 6) runs the back action; the D-pad keys go to
    /// the screen's buttons (`walk`, when given, first sees an up or down key and may scroll the table for
    /// it); an up or down key that moves no focus scrolls the table by a row. Keys stop here.
    void listenForKeys(engine::Layer& screen, KeyboardInterface& keys,
                       std::function<void(engine::EventKeyboard::KeyCode)> walk = nullptr);
    /// The back action's guard: false when the screen is leaving already or hidden; otherwise the click
    /// plays and the screen is leaving from now on.
    bool beginLeave();
    bool isLeaving() const { return leaving_; }
    /// Slides out `screen` (kept alive until then) and runs `done` 0.4 s later on its parent (or itself).
    void hideScreen(engine::Node& screen, std::function<void()> done);
    /// Scrolls the table so that row `idx` is wholly in view (rows above the top first); nothing for a row
    /// that does not exist.
    void scrollToRow(ssize_t idx);
    /// Slides in (only while hidden).
    void show();
    /// Slides out (only while shown) and runs `done` 0.4 s later on `timerHost`; false when hidden already.
    bool hide(engine::Node* timerHost, std::function<void()> done);
    bool isHidden() const { return hidden_; }

    engine::Node* getTop() const { return top_.get(); }
    engine::Node* getBottom() const { return bottom_.get(); }
    engine::Sprite* getHeader() const { return header_.get(); }
    engine::Sprite* getFooter() const { return footer_.get(); }
    engine::LabelTTF* getTitle() const { return title_.get(); }
    engine::TableView* getTable() const { return table_.get(); }
    engine::Vec2 getTableRest() const { return tableRest_; }
    /// The header's scale (window width / its width) and the footer's centre height.
    float getBannerScale() const { return bannerScale_; }
    float getFooterY() const { return footerY_; }

  private:
    float hiddenTopY() const;
    float hiddenBottomY() const;

    engine::RefPtr<engine::Node> top_;
    engine::RefPtr<engine::Node> bottom_;
    engine::RefPtr<engine::Sprite> header_;
    engine::RefPtr<engine::Sprite> footer_;
    engine::RefPtr<engine::LabelTTF> title_;
    engine::RefPtr<engine::TableView> table_;
    engine::Vec2 tableRest_;
    float bannerScale_ = 1.0f;
    float headerY_ = 0.0f;
    float footerY_ = 0.0f;
    bool hidden_ = true;
    bool leaving_ = false;
    std::string dpadScreen_;
    std::function<void()> back_;
};
