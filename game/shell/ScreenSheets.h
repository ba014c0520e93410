#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/gfx/Texture2D.h"

/// The sheets of screens that are not open at start: a screen asks for its sheets when it first opens and
/// is built once they are in; a sheet no picture has used for a while is released and loaded again on the
/// next opening.
///
/// A sheet is named by its frame list (".plist"); its texture is the ".webp" beside it. The first sheet of a
/// request is decoded on the texture cache's worker and the others of the same request at the same time on
/// threads of their own; frames are added on the main thread, and the callbacks of every request waiting
/// for them run at the start of a later frame, never inside `use`. When the texture cache's load comes in,
/// the sheets decoding beside it are finished in that frame, so a run at a fixed frame time that waits for
/// the texture cache's loads plays the same every time. Once loaded, a
/// sheet counts as unused while no sprite holds its texture; after `kReleaseAfter` seconds of that its
/// frames and texture are dropped. The checks run on the director's scheduler. Main thread only.
class ScreenSheets {
  public:
    using Ready = std::function<void()>;

    /// Seconds a loaded sheet may stay unused before it is released.
    static constexpr float kReleaseAfter = 60.0f;
    /// Seconds between two checks for unused sheets.
    static constexpr float kCheckInterval = 1.0f;
    /// The daily-bonus dialogs' sheet.
    static constexpr const char* kDailyBonusSheet = "daily_bonus/daily_bonus.plist";
    /// The shop's sheet of boats, books, locations and maps.
    static constexpr const char* kShopSheet = "shop/shop_list.plist";
    /// The sheet of rods, reels and floats: the shop and the tackle box.
    static constexpr const char* kStoreSheet = "shop/store_list.plist";
    /// The collection items: the collections screen and the catch of an item.
    static constexpr const char* kCollectionsSheet = "collections/collections.plist";
    /// The sheets the shop and the tackle box show their tackle from.
    static std::vector<std::string> shopSheets() { return {kShopSheet, kStoreSheet}; }
    /// The sheet of a boat's big picture ("boat_3.png" is on "boats/boat_3.plist"): the lake holds only the
    /// boat in use.
    static std::string boatSheet(const std::string& picture);

    /// The process-wide sheets.
    static ScreenSheets& get();

    ScreenSheets() = default;
    ~ScreenSheets();
    ScreenSheets(const ScreenSheets&) = delete;
    ScreenSheets& operator=(const ScreenSheets&) = delete;

    /// Loads the sheets not yet in and calls `ready` on a later frame once every one is in (a sheet whose
    /// texture cannot be read is logged and counts as in: its pictures then fall back to files).
    void use(const std::vector<std::string>& plists, Ready ready);
    /// Whether the frames of `plist` are in.
    bool isLoaded(const std::string& plist) const;
    /// Whether the frames of every one of `plists` are in.
    bool areLoaded(const std::vector<std::string>& plists) const;
    /// Loads `plist` at once on this thread when it is not in (for a picture that must show in this
    /// frame); it is then released like the others. False (logged) when its texture cannot be read.
    bool loadNow(const std::string& plist);
    /// Drops every sheet and pending request (between tests; waiting callbacks are never called).
    void reset();

  private:
    struct Sheet {
        engine::RefPtr<engine::Texture2D> texture;
        bool loaded = false;
        // References to the texture held by the caches and this object once loaded: more means in use.
        int ownReferences = 0;
        float unusedFor = 0.0f;
        std::vector<std::string> frames;
        // A load is on the way (the requests waiting for it are in requests_).
        bool loading = false;
    };
    struct Request {
        std::vector<std::string> plists;
        Ready ready;
    };

    // A texture decoded on a thread of its own.
    struct Decode;
    void startDecode(const std::string& plist);
    // Adds the decoded texture of `plist` (waiting for its thread if it is still at work).
    void finishDecode(const std::string& plist);
    void finishDecodes();

    void loaded(const std::string& plist, engine::Texture2D* texture);
    void addFrames(const std::string& plist, engine::Texture2D* texture);
    void scheduleReadyRun();
    void runReadyRequests();
    void check(float dt);
    static bool isInUse(const Sheet& sheet);
    void startChecks();

    std::unordered_map<std::string, Sheet> sheets_;
    std::vector<Request> requests_;
    std::unordered_map<std::string, std::shared_ptr<Decode>> decodes_;
    int generation_ = 0;
};
