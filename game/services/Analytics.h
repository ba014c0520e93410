#pragma once

#include <string>

// The analytics vocabulary: every category, action, label and screen name the game reports, shared by all
// callers. Some are joined with numbers by their callers ("ITEM_BUY_" + level).
inline constexpr const char* GA_IDLE = "IDLE";
inline constexpr const char* GA_CATCHING_WAIT = "CATCHING_WAIT";
inline constexpr const char* GA_CATCHING_ANGLING = "CATCHING_ANGLING";
inline constexpr const char* GA_SHOP = "SHOP";
inline constexpr const char* GA_RECORDS = "RECORDS";
inline constexpr const char* GA_QUESTS = "QUESTS";
inline constexpr const char* GA_TUTORIAL_V2 = "TUTORIAL_V2";
inline constexpr const char* GA_ITEMSHOP = "ITEMSHOP";
inline constexpr const char* GA_QUEST = "QUEST";
inline constexpr const char* GA_GAME = "GAME";
inline constexpr const char* GA_GAME_STAT_REPORT = "GAME_STAT_REPORT";
inline constexpr const char* GA_ITEM = "ITEM";
inline constexpr const char* GA_LEVEL = "LEVEL";
inline constexpr const char* GA_CATCHING = "CATCHING";
inline constexpr const char* GA_REWARDED_VIDEO = "REWARDED_VIDEO";
inline constexpr const char* GA_2BAIT_VALUE_ = "2BAIT_VALUE_";
inline constexpr const char* GA_2BALANCE_LOCAL = "2BALANCE_LOCAL";
inline constexpr const char* GA_LEVEL_UP_SPEED = "LEVEL_UP_SPEED";
inline constexpr const char* GA_2CAPITAL_ = "2CAPITAL_";
inline constexpr const char* GA_ITEM_BUY_ = "ITEM_BUY_";
inline constexpr const char* GA_ECHO = "ECHO";
inline constexpr const char* GA_DAILY_BONUS = "DAILY_BONUS";
inline constexpr const char* GA_NEW_REWARDED_VIDEO = "NEW_REWARDED_VIDEO";
inline constexpr const char* GA_FISH_LOC = "FISH_LOC";
inline constexpr const char* GA_COMPLETE = "COMPLETE";
inline constexpr const char* GA_SKIP = "SKIP";
inline constexpr const char* GA_EXIT = "EXIT";
inline constexpr const char* GA_START = "START";
inline constexpr const char* GA_ENTER = "ENTER";
inline constexpr const char* GA_BOXOPEN = "BOXOPEN";
inline constexpr const char* GA_BUY = "BUY";
inline constexpr const char* GA_SILVER_HAVE = "SILVER_HAVE";
inline constexpr const char* GA_GOLD_HAVE = "GOLD_HAVE";
inline constexpr const char* GA_SILVER_SPENT = "SILVER_SPENT";
inline constexpr const char* GA_GOLD_SPENT = "GOLD_SPENT";
inline constexpr const char* GA_FISHER_LEVEL = "FISHER_LEVEL";
inline constexpr const char* GA_CASTED = "CASTED";
inline constexpr const char* GA_CATCHED = "CATCHED";
inline constexpr const char* GA_BROKEN = "BROKEN";
inline constexpr const char* GA_OPEN = "OPEN";
inline constexpr const char* GA_WAIT = "WAIT";
inline constexpr const char* GA_ANGLING = "ANGLING";
inline constexpr const char* GA_SHOW = "SHOW";
inline constexpr const char* GA_SILVER = "SILVER";
inline constexpr const char* GA_GOLD = "GOLD";
inline constexpr const char* GA_BAIT = "BAIT";
inline constexpr const char* GA_AGREGATE = "AGREGATE";
inline constexpr const char* GA_CHARGE = "CHARGE";
inline constexpr const char* GA_RETRIEVE_BONUS = "RETRIEVE_BONUS";
inline constexpr const char* GA_GOT_BONUS = "GOT_BONUS";
inline constexpr const char* GA_EMPTY_BONUS = "EMPTY_BONUS";
inline constexpr const char* GA_FROM_MAIN = "FROM_MAIN";
inline constexpr const char* GA_FISH_CATCH_LOC_ = "FISH_CATCH_LOC_";
inline constexpr const char* GA_FIRST = "FIRST";
inline constexpr const char* GA_AGAIN = "AGAIN";
inline constexpr const char* GA_STATE = "STATE";
inline constexpr const char* GA_CATCH = "CATCH";
inline constexpr const char* GA_LOST = "LOST";
inline constexpr const char* GA_EMPTY = "empty";

// Duration labels (getMinutes).
inline constexpr const char* GA_LABEL_LESS_10_SEC = "GA_LABEL_LESS_10_SEC";
inline constexpr const char* GA_LABEL_LESS_30_SEC = "GA_LABEL_LESS_30_SEC";
inline constexpr const char* GA_LABEL_LESS_1_MIN = "GA_LABEL_LESS_1_MIN";
inline constexpr const char* GA_LABEL_MINUTES_ = "GA_LABEL_MINUTES_";

/// The screen name every event is tagged with: the last one given to gaLogScreen (empty at start).
extern std::string gaCurrentActiveScreen;

/// Makes `name` the screen of the following events.
void gaLogScreen(const std::string& name);
/// Reports an event to the host's analytics when its category is on the white list (gaCategoryWhiteList);
/// every other event is dropped.
void gaLogEvent(const std::string& category, const std::string& action, const std::string& label, int value);

/// "0" for 0, else the 500-wide bucket holding `coins`, as "1000-1500" for 1234.
std::string gaGetCoinsCountBy500(int coins);
/// The analytics name of a shop category (eShopList): "LOCATION", "BOAT", ... "ECHO"; "UNKNOWN_CATHEGORY".
std::string gaGetCathegoryName(int category);
/// "STATE_<state>_STAGE_<stage>".
std::string gaGetStateStage(int state, int stage);
/// The duration label of `seconds`: GA_LABEL_LESS_10_SEC, _30_SEC, _1_MIN, else GA_LABEL_MINUTES_ + the
/// whole minutes of (seconds + 10).
std::string getMinutes(float seconds);

/// Connects the game data's analytics hooks (money spent, consumables bought, quest gold, level-ups) to
/// the aggregate counter, the level timer and the events; called once at start-up.
void gaInstallDataModelHooks();

/// Back to the start state: no screen (between tests).
void gaReset();
