#pragma once

#include <string>
#include <vector>

/// The analytics categories that are reported to the host: "DAILY_BONUS", "NEW_REWARDED_VIDEO",
/// "FISH_LOC". A singleton created on first use.
class gaCategoryWhiteList {
  public:
    /// The list, created on first use.
    static gaCategoryWhiteList* GetInstance();

    /// True when `category` is exactly one of the listed names.
    bool Check(const std::string& category) const;
    /// The listed names, in order.
    const std::vector<std::string>& getCategories() const { return categories_; }

  private:
    gaCategoryWhiteList();

    std::vector<std::string> categories_;
};
