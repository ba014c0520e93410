// brookvane-art: the art compiler the build runs. See assets/art/README.md.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/art/ArtCatalogue.h"
#include "tools/art/BitmapFontBuilder.h"
#include "tools/art/ContactSheet.h"
#include "tools/art/FontCollection.h"
#include "tools/art/JpegWriter.h"
#include "tools/art/Mockup.h"
#include "tools/art/ResolutionGroup.h"
#include "tools/art/ScenePainter.h"
#include "tools/art/SheetBuilder.h"
#include "tools/art/SvgRasterizer.h"
#include "tools/art/TextureCodec.h"
#include "tools/art/UiPainter.h"

namespace {

using Options = std::map<std::string, std::string>;

// Splits the arguments from index `first` on into `--key value` pairs, returned, and plain words,
// appended to `positional`. The word after a key is taken as its value whatever it looks like, and
// a repeated key keeps its last value. A `--key` that ends the line has no value and lands in
// `positional`. For example, `shop --out R` gives positional {shop} and o["out"] = "R".
Options parse(int argc, char** argv, int first, std::vector<std::string>& positional) {
    Options o;
    for (int i = first; i < argc; ++i) {
        std::string a = argv[i];
        if (a.rfind("--", 0) == 0 && i + 1 < argc)
            o[a.substr(2)] = argv[++i];
        else
            positional.push_back(a);
    }
    return o;
}

// Goes to stderr so that the listing printed by `sheets` on stdout is never mixed with it. The
// result 2 lets a caller tell a wrong command line from work that failed, which gives 1.
int usage() {
    std::fprintf(
        stderr,
        "usage:\n"
        "  brookvane-art sheet <sheet> --art DIR [--content DIR] --out RESOURCES [--svg-out DIR] [--layout "
        "DIR]\n"
        "  brookvane-art files --art DIR [--content DIR] --out RESOURCES\n"
        "  brookvane-art font --ttf FILE --out FOLDER [--name digitWhiteFont] [--size 44] [--outline 4]\n"
        "  brookvane-art contact --res RESOURCES --group BIG --font TTF --out FILE.png\n"
        "  brookvane-art mockup --res RESOURCES --font TTF --out FILE.png [--width 720 --height 1280]\n"
        "  brookvane-art font-face --in FONT.ttc [--index 0] --out FACE.ttf\n"
        "  brookvane-art locations --res RESOURCES --out FILE.png\n"
        "  brookvane-art sheets\n");
    return 2;
}

// Takes the options as non-const because `[]` on a map inserts an empty string for a missing key.
// That is how an omitted --content reaches the catalogue as "".
bool loadCatalogue(Options& o, art::ArtCatalogue& catalogue) {
    std::string error;
    if (!catalogue.load(o["art"], o["content"], error)) {
        std::fprintf(stderr, "brookvane-art: %s\n", error.c_str());
        return false;
    }
    return true;
}

int sheet(const std::string& name, Options& o) {
    art::ArtCatalogue catalogue;
    if (!loadCatalogue(o, catalogue))
        return 1;
    std::vector<art::FrameSource> frames;
    std::string error;
    // Fills `frames`, which both the optional SVG export and the builder below read, so it has to
    // succeed before anything is written.
    if (!catalogue.framesFor(name, frames, error)) {
        std::fprintf(stderr, "brookvane-art: %s\n", error.c_str());
        return 1;
    }
    // The generated sources are kept for designers: open them in Inkscape, save a copy under
    // assets/art/svg/<sheet>/ and it replaces the generated one.
    if (!o["svg-out"].empty())
        for (auto& f : frames)
            if (f.copyFrom.empty())
                art::SheetBuilder::writeIfChanged(
                    o["svg-out"] + "/" + name + "/" + f.name.substr(0, f.name.rfind('.')) + ".svg", f.svg);
    // The name and frames go in here; quality, the unlisted names and the layout folder must be
    // set before build(), which gives the exit code.
    art::SheetBuilder builder(name, frames);
    // Landscapes are photographs in all but name: lossy WebP keeps them small with no visible loss.
    if (name.rfind("locations/", 0) == 0 || name == "shop/shop_list")
        builder.setQuality(92);
    builder.setUnlisted(catalogue.listedElsewhere(name));
    if (!o["layout"].empty())
        builder.setLayoutFolder(o["layout"]);
    if (!builder.build(o["out"]))
        return 1;
    return 0;
}

// Renders one SVG at `scale` and picks the encoder from the extension of `path`: .jpg, .webp, and
// PNG for anything else. The comparison is case-sensitive. An empty image counts as failure and is
// reported with the path, before any folder is created.
bool renderFile(const std::string& svg, double scale, const std::string& path) {
    std::string error;
    art::Image img = art::SvgRasterizer::render(svg, scale, &error);
    if (img.empty()) {
        std::fprintf(stderr, "brookvane-art: %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::string ext = std::filesystem::path(path).extension().string();
    if (ext == ".jpg")
        return art::JpegWriter::save(img, path, 90);
    if (ext == ".webp")
        return art::TextureCodec::saveWebp(img, path, 100);
    return img.savePng(path);
}

// Collects every picture as a job first and renders them afterwards in one pass, so one failed
// picture doesn't keep the later ones from being listed.
int files(Options& o) {
    art::ArtCatalogue catalogue;
    if (!loadCatalogue(o, catalogue))
        return 1;
    std::string out = o["out"];
    // Holds its own copy of the SVG text, since rendering starts only after the whole list is
    // built.
    struct Job {
        std::string svg;
        double scale;
        std::string path;
    };
    std::vector<Job> jobs;
    // The splash picture exists only per screen shape: the group folders come first in the search paths,
    // so a copy there would hide the one made for the screen.
    for (const auto& size : art::ScreenSize::all())
        jobs.push_back(
            {art::ScenePainter::splash(catalogue.locations(), catalogue.fish(), size.width, size.height), 1.0,
             out + "/SPLASHES/" + std::to_string(size.width) + "x" + std::to_string(size.height) +
                 "/splash_en.jpg"});
    art::TsvTable ui;
    ui.load(o["art"] + "/params/ui.tsv");
    std::string spinner;
    for (size_t r = 0; r < ui.rows(); ++r)
        if (ui.get(r, "name") == "loading_circle.png") {
            // A fresh frame for each matching row; only the SVG of a successful paint is kept, to
            // be reused for every resolution group below.
            art::FrameSource f;
            std::string error;
            if (art::UiPainter::paint(ui, r, f, error))
                spinner = f.svg;
        }
    // The same drawings are queued once per group; only the scale and the target folder differ.
    for (const auto& g : art::ResolutionGroup::all()) {
        std::string dir = out + "/" + g.folder + "/";
        jobs.push_back({spinner, g.scale, dir + "loading_circle.png"});
        jobs.push_back({art::ScenePainter::tackleBox(false), g.scale, dir + "boxes/box_0_closed.webp"});
        jobs.push_back({art::ScenePainter::tackleBox(true), g.scale, dir + "boxes/box_0_open.webp"});
        jobs.push_back({art::ScenePainter::character(), g.scale, dir + "quest/character.webp"});
        jobs.push_back({art::ScenePainter::questArrow(), g.scale, dir + "quest/quest_arrow.webp"});
    }
    // One char per job rather than vector<bool>, whose packed bits share bytes: here each job
    // writes an element of its own.
    std::vector<char> ok(jobs.size(), 0);
    // The lambda holds references to `jobs` and `ok`, so neither may be resized from here on.
    art::SheetBuilder::forEach(
        jobs.size(), [&](size_t i) { ok[i] = renderFile(jobs[i].svg, jobs[i].scale, jobs[i].path); });
    for (char c : ok)
        if (!c)
            return 1;
    return 0;
}

}  // namespace

// Picks the command by name together with its required options. A known command that lacks one
// matches no branch and falls through to the usage text, just like an unknown command. The
// builders' true becomes exit code 0 and false becomes 1.
int main(int argc, char** argv) {
    if (argc < 2)
        return usage();
    std::string command = argv[1];
    std::vector<std::string> positional;
    // Starts at 2 to skip the program name and the command.
    Options o = parse(argc, argv, 2, positional);
    if (command == "sheets") {
        for (auto& s : art::ArtCatalogue::sheets())
            std::printf("%s\n", s.c_str());
        return 0;
    }
    if (command == "sheet" && positional.size() == 1 && !o["art"].empty() && !o["out"].empty())
        return sheet(positional[0], o);
    if (command == "files" && !o["art"].empty() && !o["out"].empty())
        return files(o);
    // Defaults depend on count(), so these keys must not be read with `[]` earlier: that would
    // insert an empty entry and make the option look given. Without --size the size is 44; with a
    // value that is not a number atoi gives 0, not the default.
    if (command == "font" && !o["ttf"].empty() && !o["out"].empty()) {
        std::string name = o.count("name") ? o["name"] : "digitWhiteFont";
        int size = o.count("size") ? std::atoi(o["size"].c_str()) : 44;
        int outline = o.count("outline") ? std::atoi(o["outline"].c_str()) : 4;
        return art::BitmapFontBuilder::build(o["ttf"], size, outline, o["out"], name) ? 0 : 1;
    }
    // --font and --filter are optional here and arrive as empty strings when omitted.
    if (command == "contact" && !o["res"].empty() && !o["out"].empty())
        return art::ContactSheet::build(o["res"], o.count("group") ? o["group"] : "BIG", o["font"], o["out"],
                                        o["filter"])
                   ? 0
                   : 1;
    if (command == "mockup" && !o["res"].empty() && !o["out"].empty()) {
        int w = o.count("width") ? std::atoi(o["width"].c_str()) : 720;
        int h = o.count("height") ? std::atoi(o["height"].c_str()) : 1280;
        return art::Mockup::build(o["res"], o["font"], w, h, o["out"]) ? 0 : 1;
    }
    if (command == "font-face" && !o["in"].empty() && !o["out"].empty())
        return art::FontCollection::extract(o["in"], o.count("index") ? std::atoi(o["index"].c_str()) : 0,
                                            o["out"])
                   ? 0
                   : 1;
    if (command == "locations" && !o["res"].empty() && !o["out"].empty())
        return art::Mockup::locations(o["res"], 360, 640, o["out"]) ? 0 : 1;
    return usage();
}
