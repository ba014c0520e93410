/*
 * Turns a list of picture sources into one packed texture and frame list for each resolution
 * group. `build` checks the names, cuts copied pictures out of sheets built earlier, rasterizes
 * the rest in parallel and then, one task per group, trims, packs and writes. Pictures of all
 * groups live in flat arrays indexed by group and picture, and each parallel task writes only its
 * own slots, so no locks are needed. A sheet that others copy from must be built before them.
 */
#include "tools/art/SheetBuilder.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "tools/art/FrameList.h"
#include "tools/art/ResolutionGroup.h"
#include "tools/art/SheetPacker.h"
#include "tools/art/SvgRasterizer.h"
#include "tools/art/TextureCodec.h"

namespace art {

namespace {
// Each picture is surrounded by its own edge pixels (extrude) and a transparent gap, so that filtering at
// any scale never samples a neighbour.
constexpr int kExtrude = 1;
constexpr int kGap = 1;
}  // namespace

SheetBuilder::SheetBuilder(std::string sheet, std::vector<FrameSource> frames)
    : sheet_(std::move(sheet)), frames_(std::move(frames)) {}

// Workers draw indexes from a shared counter, so a slow task does not hold up the others. The
// calling thread works too, which is why only threads - 1 are started; a count of 0 starts none.
// Tasks run in no fixed order and must not throw, since an exception leaving a pool thread ends
// the program.
void SheetBuilder::forEach(size_t count, const std::function<void(size_t)>& task) {
    unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // A value that is not a positive number ends up as one thread, since atoi returns 0 for plain
    // text.
    if (const char* jobs = std::getenv("BROOKVANE_ART_JOBS"))
        cores = std::max(1, std::atoi(jobs));
    unsigned threads = static_cast<unsigned>(std::min<size_t>(cores, count));
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i = next++; i < count; i = next++)
            task(i);
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(worker);
    worker();
    for (auto& t : pool)
        t.join();
}

bool SheetBuilder::writeFile(const std::string& path, const std::string& text) {
    std::filesystem::path p(path);
    std::error_code ec;
    // An error here is not reported on its own: without the folder, opening the file below fails
    // and says so.
    std::filesystem::create_directories(p.parent_path(), ec);
    std::string tmp = path + ".tmp";
    {
        // The stream has its own scope so that it is closed, and its buffer written out, before
        // the rename.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", tmp.c_str());
            return false;
        }
    }
    std::filesystem::rename(tmp, p, ec);
    if (ec) {
        std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

// A missing or unreadable file counts as changed and is written.
bool SheetBuilder::writeIfChanged(const std::string& path, const std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (in) {
        std::stringstream old;
        old << in.rdbuf();
        if (old.str() == text)
            return true;
    }
    return writeFile(path, text);
}

bool SheetBuilder::build(const std::string& root) const {
    std::set<std::string> names;
    for (auto& f : frames_) {
        // Frames are looked up by name, so a second picture of the same name could not be told
        // from the first.
        if (!names.insert(f.name).second) {
            std::fprintf(stderr, "%s: two pictures are named %s\n", sheet_.c_str(), f.name.c_str());
            return false;
        }
    }
    const auto& groups = ResolutionGroup::all();
    size_t n = frames_.size();
    // Slot k holds picture k % n of group k / n: with 40 pictures, slot 85 is picture 5 of the
    // third group.
    std::vector<Image> rendered(n * groups.size());
    std::vector<std::string> errors(rendered.size());
    // Copied pictures: the trimmed picture with its extrusion around it, and its frame, per group.
    std::vector<Frame> copied(rendered.size());
    // Caches each source sheet per group, however many pictures are copied from it.
    std::map<std::string, std::pair<FrameList, Image>> sources;
    for (size_t k = 0; k < rendered.size(); ++k) {
        const FrameSource& f = frames_[k % n];
        if (f.copyFrom.empty())
            continue;
        // Pixels come from the built texture, but positions come from the layout folder when one
        // is set, because the game's own list lacks the unlisted pictures.
        const std::string base = root + "/" + groups[k / n].folder + "/" + f.copyFrom;
        const std::string layout =
            layoutFolder_.empty() ? base : layoutFolder_ + "/" + groups[k / n].folder + "/" + f.copyFrom;
        auto source = sources.find(base);
        if (source == sources.end()) {
            std::pair<FrameList, Image> loaded;
            std::string error;
            if (!FrameList::load(layout + ".plist", loaded.first, error)) {
                std::fprintf(stderr, "%s: cannot read %s.plist to copy %s: %s\n", sheet_.c_str(),
                             layout.c_str(), f.name.c_str(), error.c_str());
                return false;
            }
            loaded.second = TextureCodec::loadWebp(base + ".webp");
            source = sources.emplace(base, std::move(loaded)).first;
        }
        const Frame* from = source->second.first.find(f.name);
        const Image& texture = source->second.second;
        // The cut below includes the extruded border, so that border must lie inside the texture.
        // The crop does not turn pictures, so a rotated one is refused.
        if (from == nullptr || from->rotated || from->x < kExtrude || from->y < kExtrude ||
            from->x + from->w + kExtrude > texture.width() ||
            from->y + from->h + kExtrude > texture.height()) {
            std::fprintf(stderr, "%s: %s has no picture %s to copy\n", sheet_.c_str(), base.c_str(),
                         f.name.c_str());
            return false;
        }
        copied[k] = *from;
        rendered[k] = texture.crop(from->x - kExtrude, from->y - kExtrude, from->w + 2 * kExtrude,
                                   from->h + 2 * kExtrude);
    }
    forEach(rendered.size(), [&](size_t k) {
        const FrameSource& f = frames_[k % n];
        if (!f.copyFrom.empty())
            return;
        double scale = f.fixedScale ? 1.0 : groups[k / n].scale;
        rendered[k] = SvgRasterizer::render(f.svg, scale, &errors[k]);
    });
    // Failures are reported after the threads have finished, so the one named is the first in slot
    // order and not the first to occur.
    for (size_t k = 0; k < rendered.size(); ++k) {
        if (rendered[k].empty()) {
            std::fprintf(stderr, "%s: picture %s does not render: %s\n", sheet_.c_str(),
                         frames_[k % n].name.c_str(), errors[k].c_str());
            return false;
        }
    }
    // These are chars because a vector of bool packs its elements into shared bytes, and groups
    // finishing at the same time could overwrite each other's result.
    std::vector<char> ok(groups.size(), 0);
    forEach(groups.size(), [&](size_t g) {
        FrameList list;
        std::string base = std::filesystem::path(sheet_).filename().string();
        list.textureFileName = base + ".webp";
        std::vector<Image> pieces(n);
        std::vector<std::pair<int, int>> sizes(n);
        for (size_t i = 0; i < n; ++i) {
            const Image& full = rendered[g * n + i];
            if (!frames_[i].copyFrom.empty()) {
                // Already trimmed and extruded; its frame keeps the untrimmed size and offset.
                Frame fr = copied[g * n + i];
                fr.rotated = false;
                pieces[i] = full;
                list.frames.push_back(fr);
                // The piece carries its extrusion already, so only the gap is added.
                sizes[i] = {full.width() + 2 * kGap, full.height() + 2 * kGap};
                continue;
            }
            Frame fr;
            fr.name = frames_[i].name;
            fr.sourceW = full.width();
            fr.sourceH = full.height();
            int x = 0, y = 0, w = full.width(), h = full.height();
            if (frames_[i].trim) {
                full.opaqueBounds(x, y, w, h);
                // A picture with nothing opaque keeps one pixel, so that it still has a place in
                // the texture and an entry in the list.
                if (w == 0) {
                    x = y = 0;
                    w = h = 1;
                }
                // Keep the cut symmetric in parity so the offset stays a whole number of pixels.
                if ((full.width() - w) % 2) {
                    if (x > 0)
                        --x;
                    ++w;
                }
                if ((full.height() - h) % 2) {
                    if (y > 0)
                        --y;
                    ++h;
                }
            }
            pieces[i] = full.crop(x, y, w, h);
            fr.w = w;
            fr.h = h;
            fr.colourX = x;
            fr.colourY = y;
            // The offset runs from the centre of the untrimmed picture to that of the cut, with y
            // counted upwards: height 10, y = 1, h = 4 gives (10 - 6) / 2 = 2.
            fr.offsetX = (2 * x + w - full.width()) / 2;
            fr.offsetY = (full.height() - (2 * y + h)) / 2;
            list.frames.push_back(fr);
            sizes[i] = {w + 2 * (kExtrude + kGap), h + 2 * (kExtrude + kGap)};
        }
        std::vector<SheetPacker::Placement> places;
        int tw = 0, th = 0;
        if (!SheetPacker::pack(sizes, kMaxTextureSide, places, tw, th)) {
            std::fprintf(stderr, "%s: the pictures of group %s do not fit into %dx%d\n", sheet_.c_str(),
                         groups[g].folder, kMaxTextureSide, kMaxTextureSide);
            return;
        }
        Image texture(tw, th);
        for (size_t i = 0; i < n; ++i) {
            Frame& fr = list.frames[i];
            // The frame points at the picture proper: a cell at 0 puts it at 2, behind the gap and
            // the extrusion.
            fr.x = places[i].x + kExtrude + kGap;
            fr.y = places[i].y + kExtrude + kGap;
            if (!frames_[i].copyFrom.empty()) {
                texture.blit(pieces[i], fr.x - kExtrude, fr.y - kExtrude);
                continue;
            }
            texture.blit(pieces[i], fr.x, fr.y);
            texture.extrude(fr.x, fr.y, fr.w, fr.h, kExtrude);
        }
        list.textureWidth = tw;
        list.textureHeight = th;
        // The complete list has to be written before the unlisted names are erased, because sheets
        // that copy those pictures find them here.
        if (!layoutFolder_.empty() &&
            !writeFile(layoutFolder_ + "/" + groups[g].folder + "/" + sheet_ + ".plist", list.toPlist()))
            return;
        // Erasing has to wait until placement is done, because the loop above pairs frames with
        // pieces by index.
        std::erase_if(list.frames, [this](const Frame& fr) { return unlisted_.count(fr.name) > 0; });
        std::string folder = root + "/" + groups[g].folder + "/";
        std::string webp = folder + sheet_ + ".webp";
        std::filesystem::create_directories(std::filesystem::path(webp).parent_path());
        // Copied pictures must keep every texel as it decoded in their first sheet, transparent ones too.
        const bool copies = std::any_of(frames_.begin(), frames_.end(),
                                        [](const FrameSource& f) { return !f.copyFrom.empty(); });
        // One copied picture makes the whole texture lossless, whatever quality was set.
        if (!TextureCodec::saveWebp(texture, webp + ".tmp", copies ? 100 : quality_, copies))
            return;
        // The texture moves into place before the list is written, so a texture that fails to save
        // leaves the old list alone.
        std::filesystem::rename(webp + ".tmp", webp);
        if (!writeFile(folder + sheet_ + ".plist", list.toPlist()))
            return;
        ok[g] = 1;
    });
    return std::all_of(ok.begin(), ok.end(), [](char c) { return c != 0; });
}

}  // namespace art
