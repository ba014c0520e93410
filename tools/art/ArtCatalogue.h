#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/art/FrameSource.h"
#include "tools/art/TsvTable.h"

namespace art {

/// Knows every sheet and file the game loads and which pictures go into each. Reads the parameter tables of
/// assets/art/params, the picture names the content database uses (assets/content/pictures.txt, when it
/// exists) and the fish shape data (assets/content/fish-art.tsv, else assets/art/params/fish.tsv). A
/// hand-drawn SVG at assets/art/svg/<sheet>/<picture name without extension>.svg replaces the generated
/// picture of that name (or adds one).
class ArtCatalogue {
  public:
    /// Reads the tables; false with `error` when a required table is missing.
    bool load(const std::string& artDir, const std::string& contentDir, std::string& error);

    /// Every sheet, as its path inside a group folder without extension ("fish/fish_list").
    static std::vector<std::string> sheets();
    /// The pictures of `sheet`; false with `error` when the sheet is unknown or a picture cannot be made.
    bool framesFor(const std::string& sheet, std::vector<FrameSource>& out, std::string& error) const;
    /// Pictures drawn into `sheet`'s texture but listed by another sheet that copies them (see
    /// SheetBuilder::setUnlisted): the texture stays as it was, so the pictures left in it do too.
    std::set<std::string> listedElsewhere(const std::string& sheet) const;
    /// The pictures of `sheet` the lake shows, which "common/common_list" copies from it exactly as they
    /// decode there: the bottom and right menus' tackle, the shop's interface pictures (also used by the
    /// records, the collections, the echo sounder's dialog and the tutorial) and the collections button.
    std::vector<std::string> sharedPictures(const std::string& sheet) const;
    /// The sheet a database picture name belongs in (by its kind prefix), or "" for names of no known kind.
    static std::string sheetOfDatabasePicture(const std::string& name);

    /// The picture names the content database uses, by sheet.
    const std::map<std::string, std::vector<std::string>>& databasePictures() const { return database_; }
    const TsvTable& locations() const { return locations_; }
    const TsvTable& fish() const { return fish_; }
    /// Extra notes for the build log (fallbacks taken, unknown names).
    const std::vector<std::string>& warnings() const { return warnings_; }

  private:
    std::string artDir_;
    TsvTable locations_, fish_, ui_;
    std::map<std::string, std::vector<std::string>> database_;
    std::map<std::string, std::string> descriptions_;  // picture name -> the content's description
    std::vector<std::string> warnings_;

    void addDatabasePicture(const std::string& name);
    bool databaseFrame(const std::string& name, FrameSource& out) const;
};

}  // namespace art
