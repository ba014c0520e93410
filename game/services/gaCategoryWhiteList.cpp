/*
 * Decides which analytics categories pass by an exact, case-sensitive search of a short list that
 * is filled once in the constructor and never changed.
 */
#include "game/services/gaCategoryWhiteList.h"

#include <algorithm>

#include "game/services/Analytics.h"

gaCategoryWhiteList::gaCategoryWhiteList()
    : categories_{GA_DAILY_BONUS, GA_NEW_REWARDED_VIDEO, GA_FISH_LOC} {}

gaCategoryWhiteList* gaCategoryWhiteList::GetInstance() {
    static gaCategoryWhiteList instance;
    return &instance;
}

bool gaCategoryWhiteList::Check(const std::string& category) const {
    return std::find(categories_.begin(), categories_.end(), category) != categories_.end();
}
