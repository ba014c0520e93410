/*
 * Gathers the frames of a group's sheets and its loose picture files into one list of cells, then
 * draws them in a grid. The cell count has to be known first, since it decides the cell size, the
 * number of columns and the height of the page. The filter narrows the list before any layout
 * happens.
 */
#include "tools/art/ContactSheet.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "tools/art/SheetLibrary.h"
#include "tools/art/TextPainter.h"
#include "tools/art/TextureCodec.h"

namespace art {

bool ContactSheet::build(const std::string& resources, const std::string& group, const std::string& font,
                         const std::string& out, const std::string& filter) {
    SheetLibrary lib;
    std::string error;
    if (!lib.load(resources, group, error)) {
        std::fprintf(stderr, "contact sheet: %s\n", error.c_str());
        return false;
    }
    struct Cell {
        Image img;
        std::string name, sheet;
    };
    std::vector<Cell> cells;
    // The filter is a comma-separated list of sheet parts or exact picture names.
    std::vector<std::string> wanted;
    // For "common,fish" the parts start at 0 and 7, and the next start, 12, ends the loop. An
    // empty filter yields no parts, which keeps every frame.
    for (size_t at = 0; at <= filter.size() && !filter.empty();) {
        size_t comma = filter.find(',', at);
        if (comma == std::string::npos)
            comma = filter.size();
        wanted.push_back(filter.substr(at, comma - at));
        at = comma + 1;
    }
    auto keep = [&](const std::string& sheet, const std::string& name) {
        if (wanted.empty())
            return true;
        for (auto& w : wanted)
            if (sheet.find(w) != std::string::npos || name == w)
                return true;
        return false;
    };
    for (auto& e : lib.frames())
        if (keep(e.sheet, e.name))
            cells.push_back({lib.frame(e.sheet, e.name), e.name, e.sheet});
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    // A picture with a .plist of the same name beside it is a sheet's texture, so it is not listed
    // as a single picture.
    for (auto& e : fs::recursive_directory_iterator(fs::path(resources) / group)) {
        auto ext = e.path().extension();
        if ((ext == ".png" || ext == ".webp") && !fs::exists(fs::path(e.path()).replace_extension(".plist")))
            files.push_back(e.path());
    }
    // Directory order is unspecified; sorting keeps the page the same from run to run.
    std::sort(files.begin(), files.end());
    // Loose pictures appear only without a filter or when the whole filter is "(file)".
    for (auto& f : files)
        if (filter.empty() || filter == "(file)")
            cells.push_back({TextureCodec::load(f.string()),
                             fs::relative(f, fs::path(resources) / group).string(), "(file)"});
    const int cell = cells.size() <= 4 ? 600 : 200, label = 34, columns = cells.size() <= 4 ? 4 : 14;
    // Rounds up, so 15 cells in 14 columns take 2 rows.
    int rows = static_cast<int>((cells.size() + columns - 1) / columns);
    Image sheet(columns * cell, rows * (cell + label));
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x) {
            uint8_t* p = sheet.at(x, y);
            bool dark = ((x / 16) + (y / 16)) % 2;
            p[0] = p[1] = p[2] = dark ? 150 : 190;
            p[3] = 255;
        }
    TextPainter text;
    // A font that does not open costs only the labels.
    bool labels = !font.empty() && text.open(font);
    for (size_t i = 0; i < cells.size(); ++i) {
        int cx = static_cast<int>(i % columns) * cell, cy = static_cast<int>(i / columns) * (cell + label);
        const Image& img = cells[i].img;
        if (!img.empty()) {
            // Pictures are shrunk to leave a margin but never enlarged: 400 x 100 in a 200 cell
            // gets factor 0.48 and becomes 192 x 48.
            double k = std::min(1.0, std::min((cell - 8.0) / img.width(), (cell - 8.0) / img.height()));
            int w = std::max(1, static_cast<int>(img.width() * k)),
                h = std::max(1, static_cast<int>(img.height() * k));
            Image small = k < 1 ? img.scaled(w, h) : img;
            sheet.composite(small, cx + (cell - w) / 2, cy + (cell - h) / 2);
        }
        // The label band is painted even without text; alpha is already 255 from the chequered
        // ground.
        for (int y = cy + cell; y < cy + cell + label; ++y)
            for (int x = cx; x < cx + cell; ++x) {
                uint8_t* p = sheet.at(x, y);
                p[0] = 24, p[1] = 36, p[2] = 48;
            }
        if (labels) {
            text.draw(sheet, cx + 3, cy + cell + 1, cells[i].name, 14, 255, 255, 255, cell - 6);
            text.draw(sheet, cx + 3, cy + cell + 17, cells[i].sheet, 12, 150, 200, 230, cell - 6);
        }
    }
    return sheet.savePng(out);
}

}  // namespace art
