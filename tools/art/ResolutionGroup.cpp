/*
 * Two constant tables, each built on its first use and then returned by reference, so callers
 * share one copy that stays valid until the program ends.
 */
#include "tools/art/ResolutionGroup.h"

namespace art {

const std::vector<ResolutionGroup>& ResolutionGroup::all() {
    static const std::vector<ResolutionGroup> groups{{"BIG", 1.0}, {"MEDIUM", 0.5}, {"SMALL", 0.25}};
    return groups;
}

const std::vector<ScreenSize>& ScreenSize::all() {
    // The folder names repeat those of the group table above as plain text, so renaming a group
    // means changing both.
    static const std::vector<ScreenSize> sizes{
        {240, 320, "SMALL"},  {240, 400, "SMALL"},  {240, 432, "SMALL"},  {320, 480, "MEDIUM"},
        {360, 640, "MEDIUM"}, {480, 640, "MEDIUM"}, {480, 800, "MEDIUM"}, {480, 854, "MEDIUM"},
        {540, 960, "MEDIUM"}, {600, 800, "BIG"},    {600, 1024, "BIG"},   {640, 960, "BIG"},
        {640, 1136, "BIG"},   {720, 1280, "BIG"},   {768, 1024, "BIG"},   {800, 1280, "BIG"},
        {960, 1704, "BIG"},   {1080, 1920, "BIG"},  {1152, 1536, "BIG"},  {1152, 1920, "BIG"},
        {1200, 1920, "BIG"},  {1536, 2048, "BIG"},  {1536, 2560, "BIG"},  {1600, 2560, "BIG"}};
    return sizes;
}

}  // namespace art
