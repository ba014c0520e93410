/*
 * Decides which pictures go into each sprite sheet and gets an SVG drawing, or a reference to
 * another sheet's drawing, for each. load() must run first: it reads the parameter tables and the
 * optional content files, merges the fish data and sorts picture names by sheet into database_.
 * framesFor() then builds one sheet from the painters, the interface table and those names, and
 * lets hand-drawn files override the result. sharedPictures() ties the sheets together: the common
 * sheet copies the names it gives, and listedElsewhere() reports them for the sheet they are drawn
 * in.
 */
#include "tools/art/ArtCatalogue.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "tools/art/FishPainter.h"
#include "tools/art/FloatPainter.h"
#include "tools/art/IconPainter.h"
#include "tools/art/LocationPainter.h"
#include "tools/art/RodPainter.h"
#include "tools/art/Svg.h"
#include "tools/art/TacklePainter.h"
#include "tools/art/UiPainter.h"

namespace art {

namespace {

// Database picture kinds: name prefix, painter kind, sheet.
struct Kind {
    // Compared with the start of a picture's name; between it and the first dot only digits may
    // stand.
    const char* prefix;
    // "fish" goes to FishPainter in databaseFrame(); every other value is passed to TacklePainter
    // as it is.
    const char* painter;
    const char* sheet;
};
// No prefix here begins another one, so a name fits one row at most and the order of rows has no
// effect. "shop_boat_3.png" and "boat_3.png" land in different rows because matching starts at the
// first character. A new prefix should keep this true.
const Kind kKinds[] = {
    {"fish_", "fish", "fish/fish_list"},
    {"shop_rod_", "rod", "shop/store_list"},
    {"shop_reel_", "reel", "shop/store_list"},
    {"shop_line_", "line", "shop/store_list"},
    {"shop_hook_", "hook", "shop/store_list"},
    {"shop_float_", "float", "shop/store_list"},
    {"shop_bait_", "bait", "shop/store_list"},
    {"shop_lure_", "lure", "shop/store_list"},
    {"shop_boat_", "boat", "shop/shop_list"},
    {"boat_", "boat_big", "shop/shop_list"},
    {"shop_book_", "book", "shop/shop_list"},
    {"location_", "location", "shop/shop_list"},
    {"map_", "map", "shop/shop_list"},
    {"echo", "echo", "echo/echo"},
    {"collection_item_", "collection_item", "collections/collections"},
};

// The shop's interface pictures: drawn into the shop's sheet (stored lossy) and shown from the common sheet
// by the shop, the records, the collections, the echo sounder's dialog and the tutorial.
const char* const kSharedShopPictures[] = {
    "shop_button_gold.png", "shop_button_silver.png", "shop_button_yes.png", "shop_button_gifts.png",
    "shop_button_wish.png", "blue_top.png",           "blue_mid.png",        "blue_bot.png",
};
// Sheets are compared by their text, so these must stay equal to the names in kKinds and in
// sheets().
constexpr const char* kShopSheet = "shop/shop_list";
constexpr const char* kStoreSheet = "shop/store_list";
constexpr const char* kCollectionsSheet = "collections/collections";
// The tackle the lake's bottom and right menus show.
const char* const kLakeTackle[] = {"shop_bait_", "shop_hook_", "shop_line_", "shop_lure_"};
// Each boat's big picture, drawn into the shop's sheet, is shown on the lake from a sheet of its own
// ("boats/boat_<id>"), so the lake holds only the boat in use.
constexpr int kBoatSheets = 6;
// Cutting six characters drops "boats/", so "boats/boat_3" gives "boat_3.png". Any other name
// gives an empty string, which framesFor() takes as not a boat sheet.
std::string boatSheetPicture(const std::string& sheet) {
    return sheet.rfind("boats/boat_", 0) == 0 ? sheet.substr(6) + ".png" : std::string();
}
constexpr const char* kCommonSheet = "common/common_list";

// Counts used until the content database's own list is there.
struct Range {
    const char* prefix;
    // Both ends are included: baits 33 to 48 make 16 pictures.
    int first, last;
};
// Fish have no range, because load() adds one picture for each row of the fish table.
const Range kDefaultRanges[] = {{"shop_rod_", 1, 20},  {"shop_reel_", 1, 12},      {"shop_line_", 1, 10},
                                {"shop_hook_", 1, 10}, {"shop_float_", 1, 6},      {"shop_bait_", 33, 48},
                                {"shop_lure_", 1, 10}, {"shop_boat_", 1, 5},       {"boat_", 1, 5},
                                {"shop_book_", 1, 6},  {"location_", 1, 10},       {"map_", 1, 10},
                                {"echo", 1, 3},        {"collection_item_", 1, 24}};

// Finds the row whose prefix fits and sets id from the digits: "shop_rod_12.png" gives the rod row
// and 12. Without a match it returns null and leaves id alone. The extension is not looked at, and
// the number must fit an int, since std::stoi throws otherwise.
const Kind* kindOf(const std::string& name, int& id) {
    for (const Kind& k : kKinds) {
        std::string p = k.prefix;
        if (name.compare(0, p.size(), p) != 0)
            continue;
        std::string rest = name.substr(p.size());
        size_t dot = rest.find('.');
        std::string digits = rest.substr(0, dot);
        // The empty check is needed because all_of is true for an empty string, and std::stoi
        // would then throw on a name such as "boat_.png".
        if (digits.empty() || !std::all_of(digits.begin(), digits.end(), ::isdigit))
            continue;
        id = std::stoi(digits);
        return &k;
    }
    return nullptr;
}

// Returns the bytes unchanged, without line-end conversion. A file that cannot be opened gives an
// empty string and no error.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream b;
    b << in.rdbuf();
    return b.str();
}

// True as soon as one of the words occurs, also inside a longer word: "gold" is found in "golden".
// Case counts, so callers pass lower-case text.
bool has(const std::string& text, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (text.find(w) != std::string::npos)
            return true;
    return false;
}

// Turns the content database's fish table (id, name, length/height ratio, main, belly and fin colours,
// markings, mouth) and each species' description into the painter's shape columns; a species the content
// does not describe keeps the row of assets/art/params/fish.tsv.
TsvTable mergeFish(const TsvTable& ours, const std::string& theirsPath,
                   const std::map<std::string, std::string>& descriptions,
                   std::vector<std::string>& warnings) {
    TsvTable theirs;
    // Without a usable content table our own rows are returned as they are, with no warning.
    if (theirsPath.empty() || !theirs.load(theirsPath) || theirs.rows() == 0)
        return ours;
    std::ostringstream out;
    // This column order is shared by the rows written below and by the rows copied from our own
    // table at the end. All three must change together, or values end up under the wrong heading.
    out << "id\tname\tdepth\thump\tsnout\tback\tside\tbelly\tfin\tmark_"
           "colour\tmarkings\ttail\tmouth\tdorsal\teye\n";
    int used = 0;
    for (size_t r = 0; r < theirs.rows(); ++r) {
        std::string id = theirs.get(r, "id");
        double ratio = theirs.number(r, "length_height_ratio", 0);
        std::string main = theirs.get(r, "main_colour"), belly = theirs.get(r, "belly_colour"),
                    fin = theirs.get(r, "fin_colour");
        // The ratio is divided by later, so it must be positive, and a colour needs seven
        // characters, as in "#a0643a".
        if (id.empty() || ratio <= 0 || main.size() != 7)
            continue;
        auto it = descriptions.find("fish_" + id + ".png");
        // A species without a description gets an empty text, so each word test below fails: a
        // fork tail, a single dorsal fin and a snout of 0.1.
        std::string d = it == descriptions.end() ? "" : it->second;
        // The word lists below are lower case. The cast to unsigned char is required because
        // std::tolower is undefined for negative char values.
        for (auto& c : d)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::string marks = theirs.get(r, "markings", "none"), mouth = theirs.get(r, "mouth", "terminal");
        // The table's marking wins; the description is asked only when the table says none. The
        // first hit counts, so "golden scales" gives "scales", not "golden".
        std::string m = marks == "stripes" ? "stripe" : marks == "none" ? "plain" : marks;
        if (m == "plain" && has(d, {"mottled", "marbled"}))
            m = "marbled";
        else if (m == "plain" && has(d, {"speckle", "dots"}))
            m = "dots";
        else if (m == "plain" && has(d, {"scales", "scaled"}))
            m = "scales";
        else if (m == "plain" && has(d, {"golden", "gold"}))
            m = "golden";
        // Translates the table's mouth words into the painter's. For barbels, flat and toothy the
        // description refines the choice: "flat" becomes "whiskers" if whiskers are mentioned and
        // "terminal" if not. Unknown words also end as "terminal".
        std::string mo = mouth == "barbels" ? (has(d, {"whisker"}) ? "whiskers" : "barbels")
                         : mouth == "beak" || mouth == "duckbill" ? "beak"
                         : mouth == "downturned"                  ? "down"
                         : mouth == "upturned"                    ? "up"
                         : mouth == "flat"   ? (has(d, {"whisker"}) ? "whiskers" : "terminal")
                         : mouth == "toothy" ? (has(d, {"snout", "jaw"}) ? "beak" : "terminal")
                                             : "terminal";
        // Here the description overrides the table, whatever mouth was chosen above.
        if (has(d, {"sturgeon", "sucker"}))
            mo = "sucker";
        // The tests run from top to bottom and the first hit wins, so an eel described with a
        // rounded tail still gets "point".
        std::string tail = has(d, {"eel"})                                                    ? "point"
                           : has(d, {"rounded tail", "round tail", "rounded fins", "paddle"}) ? "round"
                           : has(d, {"square tail", "straight tail"})                         ? "square"
                           : has(d, {"crescent", "lunate"})                                   ? "lunate"
                                                                                              : "fork";
        std::string dorsal = has(d, {"spiny", "spines"})                             ? "spiny"
                             : has(d, {"two dorsal"})                                ? "double"
                             : has(d, {"long dorsal", "long second dorsal", "sail"}) ? "long"
                             : has(d, {"adipose"})                                   ? "adipose"
                                                                                     : "single";
        // The specific phrases must be tried before plain "snout", which is part of two of them
        // and would otherwise turn 0.9 into 0.45.
        double snout = has(d, {"duck-bill", "duckbill", "long narrow", "pointed snout", "long snout"}) ? 0.9
                       : has(d, {"snout", "nose"})                                                     ? 0.45
                                                                                                       : 0.1;
        // The table gives length over height and the painter's column wants the inverse. A ratio
        // of 4 gives 0.25; a ratio of 1 is held at 0.75 and one of 20 at 0.06.
        double depth = std::clamp(1.0 / ratio, 0.06, 0.75);
        // Dark words are tried first, so a text with both "dark" and "white" takes the -0.6 shade.
        std::string markColour = has(d, {"black", "dark"})            ? Svg::shade(main, -0.6)
                                 : has(d, {"red spot", "red and"})    ? "#c8302a"
                                 : has(d, {"pale", "white", "light"}) ? Svg::shade(main, 0.55)
                                                                      : Svg::shade(main, -0.45);
        std::string eye = has(d, {"red eye", "red-orange eye", "red eyes"}) ? "#d23a2a" : "#d8b040";
        // Fields follow the header's order. A ratio of 2.5 gives depth 0.4 and so hump 0.4, while
        // a ratio of 4 gives 0.37. Belly and fin colours that are not seven characters long are
        // replaced by shades of the main colour.
        out << id << "\t" << theirs.get(r, "name") << "\t" << depth << "\t" << (depth > 0.38 ? 0.4 : 0.37)
            << "\t" << snout << "\t" << Svg::shade(main, -0.3) << "\t" << main << "\t"
            << (belly.size() == 7 ? belly : Svg::shade(main, 0.6)) << "\t"
            << (fin.size() == 7 ? fin : Svg::shade(main, -0.2)) << "\t" << markColour << "\t" << m << "\t"
            << tail << "\t" << mo << "\t" << dorsal << "\t" << eye << "\n";
        ++used;
    }
    // A table in which every row was skipped would leave no content species at all, so our own
    // table is used whole and the caller gets a warning.
    if (used == 0) {
        warnings.push_back("fish-art.tsv has no usable rows; drawing from assets/art/params/fish.tsv");
        return ours;
    }
    // Species only our own table knows keep their rows.
    TsvTable merged;
    std::string text = out.str();
    for (size_t r = 0; r < ours.rows(); ++r) {
        bool known = false;
        for (size_t k = 0; k < theirs.rows() && !known; ++k)
            known = theirs.get(k, "id") == ours.get(r, "id");
        if (known)
            continue;
        for (const char* c : {"id", "name", "depth", "hump", "snout", "back", "side", "belly", "fin",
                              "mark_colour", "markings", "tail", "mouth", "dorsal"})
            text += ours.get(r, c) + "\t";
        // The eye is written apart from the loop so that the row ends in a line break and not in a
        // tab, which would start another field.
        text += ours.get(r, "eye") + "\n";
    }
    merged.parse(text);
    return merged;
}

}  // namespace

// framesFor() also uses this list to reject unknown names in the groups it builds from tables. A
// new sheet of that sort must be added here before it can be built.
std::vector<std::string> ArtCatalogue::sheets() {
    std::vector<std::string> out{"fish/fish_list",
                                 "ui/ui_list",
                                 "shop/store_list",
                                 "shop/shop_list",
                                 "indicator/indicator_list",
                                 "vsplesk/vsplesk_list",
                                 "echo/echo",
                                 "collections/collections",
                                 "daily_bonus/daily_bonus",
                                 "rod/rod_list",
                                 "caching/caching_list",
                                 "common/common_list"};
    // Numbers start at 1 and the last one is included; framesFor() reads them back out of the
    // name.
    for (int i = 1; i <= FloatPainter::kCount; ++i)
        out.push_back("bobber/" + std::to_string(i) + "/bobber_list");
    for (int i = 1; i <= 10; ++i)
        out.push_back("locations/" + std::to_string(i) + "/location_list");
    for (int i = 1; i <= kBoatSheets; ++i)
        out.push_back("boats/boat_" + std::to_string(i));
    return out;
}

// Starts from the pictures the common sheet copies and adds those that another sheet shows. For
// the store sheet this means the lake's tackle and the shop's interface pictures, for the shop
// sheet the interface pictures and the boats' big pictures. The set drops names that come from
// both sources.
std::set<std::string> ArtCatalogue::listedElsewhere(const std::string& sheet) const {
    std::vector<std::string> shared = sharedPictures(sheet);
    std::set<std::string> names(shared.begin(), shared.end());
    // The interface pictures are drawn into both shop sheets; the shop's (loaded last) were the ones shown.
    if (sheet == kStoreSheet)
        names.insert(std::begin(kSharedShopPictures), std::end(kSharedShopPictures));
    if (sheet == kShopSheet) {
        for (int i = 1; i <= kBoatSheets; ++i)
            names.insert("boat_" + std::to_string(i) + ".png");
    }
    return names;
}

// Names the pictures of a sheet that the common sheet copies; an empty list means none. The
// store's part is filtered from database_, so it is complete only after load().
std::vector<std::string> ArtCatalogue::sharedPictures(const std::string& sheet) const {
    std::vector<std::string> names;
    if (sheet == kShopSheet) {
        names.assign(std::begin(kSharedShopPictures), std::end(kSharedShopPictures));
    } else if (sheet == kStoreSheet) {
        if (auto it = database_.find(sheet); it != database_.end())
            for (const std::string& name : it->second)
                for (const char* prefix : kLakeTackle)
                    if (name.rfind(prefix, 0) == 0)
                        names.push_back(name);
    } else if (sheet == kCollectionsSheet) {
        names.push_back("3_1.PNG");
    }
    return names;
}

// An empty result means that the name fits no database kind; addDatabasePicture() relies on it to
// ignore such names.
std::string ArtCatalogue::sheetOfDatabasePicture(const std::string& name) {
    int id = 0;
    const Kind* k = kindOf(name, id);
    return k ? k->sheet : "";
}

void ArtCatalogue::addDatabasePicture(const std::string& name) {
    std::string sheet = sheetOfDatabasePicture(name);
    if (sheet.empty())
        return;
    auto& list = database_[sheet];
    // The same name can arrive by several routes, such as a fish from both the picture list and
    // the fish table. Keeping the first one avoids double frames and preserves the order of
    // arrival.
    if (std::find(list.begin(), list.end(), name) == list.end())
        list.push_back(name);
}

// Fails only when one of our own three parameter tables cannot be read; absent content files lead
// to defaults. The picture list is read before the fish are merged because mergeFish() needs the
// descriptions, and fish pictures are added after the merge because its rows decide which exist.
bool ArtCatalogue::load(const std::string& artDir, const std::string& contentDir, std::string& error) {
    artDir_ = artDir;
    std::string params = artDir + "/params/";
    if (!locations_.load(params + "locations.tsv") || !ui_.load(params + "ui.tsv")) {
        error = "cannot read " + params + "locations.tsv or ui.tsv";
        return false;
    }
    TsvTable ourFish;
    if (!ourFish.load(params + "fish.tsv")) {
        error = "cannot read " + params + "fish.tsv";
        return false;
    }
    std::string theirFish = contentDir.empty() ? "" : contentDir + "/fish-art.tsv";
    // An empty path tells mergeFish() to keep our own table.
    if (!theirFish.empty() && !std::filesystem::exists(theirFish))
        theirFish.clear();
    std::string pictures = contentDir.empty() ? "" : contentDir + "/pictures.txt";
    bool havePictures = !pictures.empty() && std::filesystem::exists(pictures);
    if (havePictures) {
        // Every line names pictures; the first name of a line is described by the rest of the line.
        std::istringstream text(readFile(pictures));
        std::regex name("[A-Za-z0-9_]+\\.(png|PNG)");
        for (std::string line; std::getline(text, line);) {
            if (line.empty() || line[0] == '#')
                continue;
            bool first = true;
            for (auto it = std::sregex_iterator(line.begin(), line.end(), name); it != std::sregex_iterator();
                 ++it) {
                std::string n = it->str();
                // In a line "fish_3.png fish_4.png grey", fish_3.png is described by " fish_4.png
                // grey" and fish_4.png gets no description, yet both are added as pictures. A
                // later line that starts with the same name replaces the description.
                if (first)
                    descriptions_[n] = line.substr(static_cast<size_t>(it->position() + it->length()));
                first = false;
                if (!sheetOfDatabasePicture(n).empty())
                    addDatabasePicture(n);
            }
        }
    }
    fish_ = mergeFish(ourFish, theirFish, descriptions_, warnings_);
    for (size_t r = 0; r < fish_.rows(); ++r)
        addDatabasePicture("fish_" + fish_.get(r, "id") + ".png");
    // The ranges stand in for the whole list and are not mixed with it: once pictures.txt exists,
    // only the names it holds count, besides the fish and the echo picture added below.
    if (!havePictures) {
        warnings_.push_back("no assets/content/pictures.txt yet: drawing the default catalogue ranges");
        for (const Range& r : kDefaultRanges)
            for (int i = r.first; i <= r.last; ++i)
                addDatabasePicture(r.prefix + std::to_string(i) + ".png");
    }
    // The tackle box shows the echo sounder's default picture even when the catalogue names none.
    addDatabasePicture("echo1.png");
    return true;
}

// Draws one database picture. It returns false when the name fits no kind or the painter gives an
// empty drawing, and then leaves out untouched. Fish do not fail for want of data, since they have
// a fallback.
bool ArtCatalogue::databaseFrame(const std::string& name, FrameSource& out) const {
    int id = 0;
    const Kind* k = kindOf(name, id);
    if (!k)
        return false;
    std::string kind = k->painter;
    if (kind == "fish") {
        // Ids are compared as numbers, because the one from the picture's name has already been
        // through std::stoi.
        for (size_t r = 0; r < fish_.rows(); ++r)
            if (static_cast<int>(fish_.number(r, "id")) == id) {
                out = {name, FishPainter::paint(fish_, r), false, true};
                return true;
            }
        // A species without shape data still gets a plain fish of its own colour.
        TsvTable fallback;
        // The hue follows from the id, 53 further for each next one: id 2 gives 106. The same
        // species therefore keeps its colour from run to run. The table has a single row, painted
        // as row 0.
        fallback.parse("id\tback\tside\n" + std::to_string(id) + "\t" + Svg::hsl(id * 53.0, 0.4, 0.35) +
                       "\t" + Svg::hsl(id * 53.0, 0.3, 0.7) + "\n");
        out = {name, FishPainter::paint(fallback, 0), false, true};
        return true;
    }
    auto d = descriptions_.find(name);
    // The description is optional; the painter gets an empty text when the picture has none.
    std::string svg = TacklePainter::paint(kind, id, locations_, d == descriptions_.end() ? "" : d->second);
    if (svg.empty())
        return false;
    out = {name, svg, false, true};
    return true;
}

// Fills out with the frames of one sheet, choosing the source by the part of the name before the
// slash. Earlier contents of out are dropped. After a false return error tells the reason where
// this method found it, and out may hold part of the sheet, so it should not be used.
bool ArtCatalogue::framesFor(const std::string& sheet, std::vector<FrameSource>& out,
                             std::string& error) const {
    out.clear();
    std::string group = sheet.substr(0, sheet.find('/'));
    if (group == "locations") {
        // "locations/" is 10 characters long, so the text from there to the next slash is the
        // number: "locations/3/location_list" gives 3. The bobber branch does the same after the 7
        // characters of "bobber/".
        int id = std::stoi(sheet.substr(10, sheet.find('/', 10) - 10));
        if (!LocationPainter::paint(locations_, id, out, error))
            return false;
    } else if (group == "bobber") {
        out = FloatPainter::sheet(std::stoi(sheet.substr(7, sheet.find('/', 7) - 7)));
    } else if (group == "rod") {
        out = RodPainter::sheet();
    } else if (const std::string boat = boatSheetPicture(sheet); group == "boats" && !boat.empty()) {
        // The drawing stays empty and copyFrom names the sheet that has it, so the boat is not
        // painted a second time here.
        FrameSource copy{boat, "", false, true};
        copy.copyFrom = kShopSheet;
        out.push_back(copy);
    } else {
        bool known = false;
        for (const std::string& s : sheets())
            known = known || s == sheet;
        // A "boats/" name that does not fit the boat pattern also ends up here and is refused.
        if (!known) {
            error = "unknown sheet " + sheet;
            return false;
        }
        for (size_t r = 0; r < ui_.rows(); ++r) {
            // Rows are chosen by group and not by full sheet name, so both "shop/store_list" and
            // "shop/shop_list" receive the rows marked "shop".
            if (ui_.get(r, "sheet") != group)
                continue;
            FrameSource f;
            if (!UiPainter::paint(ui_, r, f, error))
                return false;
            out.push_back(f);
        }
        // The lookup uses find because this method is const and operator[] would insert. A sheet
        // without database pictures is normal and adds nothing.
        if (auto it = database_.find(sheet); it != database_.end()) {
            for (const std::string& name : it->second) {
                FrameSource f;
                if (!databaseFrame(name, f)) {
                    error = "no painter for database picture " + name;
                    return false;
                }
                out.push_back(f);
            }
        }
        if (sheet == "collections/collections") {
            // The left menu's collections button: a treasure chest.
            Svg s(140, 140);
            IconPainter::draw(s, "chest", 70, 70, 128, "#a0643a");
            // This name must match the one in sharedPictures(), through which the common sheet
            // refers to the picture.
            out.push_back({"3_1.PNG", s.str(), false, true});
        }
        if (sheet == kCommonSheet) {
            for (const std::string& from :
                 {std::string(kStoreSheet), std::string(kShopSheet), std::string(kCollectionsSheet)}) {
                for (const std::string& name : sharedPictures(from)) {
                    // Like the boats, these frames carry only a name and the sheet to copy from.
                    FrameSource copy{name, "", false, true};
                    copy.copyFrom = from;
                    out.push_back(copy);
                }
            }
        }
    }
    // Hand-drawn pictures replace generated ones of the same name.
    std::filesystem::path hand = std::filesystem::path(artDir_) / "svg" / sheet;
    // The folder is optional; without it the generated frames stand.
    if (std::filesystem::is_directory(hand)) {
        std::vector<std::filesystem::path> files;
        for (auto& e : std::filesystem::directory_iterator(hand))
            if (e.path().extension() == ".svg")
                files.push_back(e.path());
        // Directory iteration has no defined order, so sorting keeps added frames in the same
        // order on every run.
        std::sort(files.begin(), files.end());
        for (auto& file : files) {
            std::string stem = file.stem().string();
            std::string svg = readFile(file.string());
            bool replaced = false;
            for (auto& f : out) {
                // Names are compared without their extension, so "3_1.svg" replaces the drawing of
                // "3_1.PNG" while the frame keeps its name.
                if (f.name.substr(0, f.name.rfind('.')) == stem) {
                    f.svg = svg;
                    replaced = true;
                }
            }
            // A file that matches no frame becomes a new one: "lamp.svg" is added as "lamp.png".
            if (!replaced)
                out.push_back({stem + ".png", svg, false, true});
        }
    }
    return true;
}

}  // namespace art
