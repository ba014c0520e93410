/*
 * Loads a group's built sheets into memory and hands back single pictures in their original size.
 * `load` fills two maps under the same sheet key, and `frame` relies on a list having its texture.
 * Before a load the lookups find nothing.
 */
#include "tools/art/SheetLibrary.h"

#include <algorithm>
#include <filesystem>

#include "tools/art/TextureCodec.h"

namespace art {

bool SheetLibrary::load(const std::string& resources, const std::string& group, std::string& error) {
    namespace fs = std::filesystem;
    fs::path root = fs::path(resources) / group;
    if (!fs::is_directory(root)) {
        error = "no folder " + root.string();
        return false;
    }
    for (auto& e : fs::recursive_directory_iterator(root)) {
        if (e.path().extension() != ".plist")
            continue;
        FrameList list;
        if (!FrameList::load(e.path().string(), list, error))
            return false;
        // The key is the path inside the group with forward slashes on every platform, such as
        // "fish/fish_list".
        std::string sheet = fs::relative(e.path(), root).replace_extension("").generic_string();
        fs::path texture = e.path().parent_path() / list.textureFileName;
        Image img = TextureCodec::load(texture.string());
        if (img.empty()) {
            error = "cannot read the texture " + texture.string();
            return false;
        }
        // A sheet is stored only after both parts were read. Another load adds to the maps and
        // replaces sheets with the same key; nothing is cleared.
        textures_[sheet] = std::move(img);
        lists_[sheet] = std::move(list);
    }
    return true;
}

std::vector<SheetLibrary::Entry> SheetLibrary::frames() const {
    std::vector<Entry> out;
    for (auto& [sheet, list] : lists_) {
        std::vector<std::string> names;
        for (auto& f : list.frames)
            names.push_back(f.name);
        std::sort(names.begin(), names.end());
        for (auto& n : names)
            out.push_back({sheet, n});
    }
    return out;
}

Image SheetLibrary::frame(const std::string& sheet, const std::string& name) const {
    auto it = lists_.find(sheet);
    if (it == lists_.end())
        return Image();
    const Frame* f = it->second.find(name);
    if (!f)
        return Image();
    const Image& tex = textures_.at(sheet);
    // The trimmed pixels go back to the position they were cut from, inside an image of the
    // untrimmed size.
    Image out(f->sourceW, f->sourceH);
    out.blit(tex.crop(f->x, f->y, f->w, f->h), f->colourX, f->colourY);
    return out;
}

std::string SheetLibrary::sheetOf(const std::string& name) const {
    for (auto& [sheet, list] : lists_)
        if (list.find(name))
            return sheet;
    return "";
}

}  // namespace art
