/*
 * Composes still previews of the game's screens from the packed art and writes them as PNG files.
 * Each entry point picks the art folder for the requested size, loads the sheets once, then pastes
 * frames into a Compositor from back to front, so the order of the drawing calls is the stacking
 * order. Heights are measured upward from the bottom edge, while glyph offsets count downward from
 * the top of a text line. The main screen is saved first and then reused as the backdrop of a
 * second picture with the catch dialog. The other entry point tiles the location landscapes into
 * one contact sheet.
 */
#include "tools/art/Mockup.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "tools/art/Compositor.h"
#include "tools/art/ResolutionGroup.h"
#include "tools/art/RodPainter.h"
#include "tools/art/SheetLibrary.h"
#include "tools/art/TextureCodec.h"

namespace art {

namespace {

// The rectangle to cut from the font page, plus how to place it. The offsets run from the pen and
// from the top of the line, with yoffset growing downward, so draw() subtracts it. xadvance moves
// the pen and may differ from the width w.
struct Glyph {
    int x, y, w, h, xoffset, yoffset, xadvance;
};

// A bitmap font read from a text .fnt description and the page picture beside it. load() has to
// succeed before draw() has anything to cut glyphs from. There is room for a single page: a later
// page line replaces an earlier one.
struct BitmapFont {
    Image page;
    std::map<unsigned, Glyph> glyphs;
    int lineHeight = 0;

    bool load(const std::string& fnt) {
        std::ifstream in(fnt);
        std::string line;
        std::string pageFile;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string tag;
            words >> tag;
            std::map<std::string, std::string> kv;
            std::string w;
            // Each line is a tag followed by key=value words split at whitespace, so a page file
            // name must not contain spaces. Words without an equals sign are dropped.
            while (words >> w) {
                size_t eq = w.find('=');
                if (eq != std::string::npos)
                    kv[w.substr(0, eq)] = w.substr(eq + 1);
            }
            // A missing key yields 0, because the map creates an empty string for it and atoi
            // turns that into 0.
            auto num = [&](const char* k) { return std::atoi(kv[k].c_str()); };
            if (tag == "common")
                lineHeight = num("lineHeight");
            if (tag == "page") {
                pageFile = kv["file"];
                // The file name comes quoted, so "digits.png" loses its first and last character
                // here; an unquoted name passes unchanged.
                if (pageFile.size() > 1 && pageFile.front() == '"')
                    pageFile = pageFile.substr(1, pageFile.size() - 2);
            }
            if (tag == "char")
                glyphs[static_cast<unsigned>(num("id"))] = {num("x"),       num("y"),       num("width"),
                                                            num("height"),  num("xoffset"), num("yoffset"),
                                                            num("xadvance")};
        }
        // The page name is relative to the description's folder. Without a slash in the path,
        // rfind gives npos and npos + 1 wraps to 0, leaving an empty prefix.
        page = Image::loadPng(fnt.substr(0, fnt.rfind('/') + 1) + pageFile);
        return !page.empty() && !glyphs.empty();
    }

    // Draws `text` with its left end's middle (anchor 0, 0.5) at (x, y), scaled by k.
    void draw(Compositor& c, const std::string& text, double x, double y, double k) const {
        double pen = x, top = y + lineHeight * k / 2;
        // Going through unsigned char keeps bytes above 127 as 128 to 255 instead of negative
        // values that would become huge keys. Text is therefore looked up byte by byte, without
        // decoding multi-byte characters.
        for (unsigned char ch : text) {
            auto it = glyphs.find(ch);
            // A character the font lacks is skipped without moving the pen, so it leaves no gap.
            if (it == glyphs.end())
                continue;
            const Glyph& g = it->second;
            Image img = page.crop(g.x, g.y, g.w, g.h);
            // The last two arguments anchor the glyph by its upper left corner, which is the
            // corner the font's offsets refer to.
            c.sprite(img, pen + g.xoffset * k, top - g.yoffset * k, k, k, 0, 1, 0, 1);
            pen += g.xadvance * k;
        }
    }
};

struct V3 {
    double x, y, z;
};

// Turns a point about the x axis: a positive angle tips the y axis towards z.
V3 rotX(V3 p, double a) {
    return {p.x, p.y * std::cos(a) - p.z * std::sin(a), p.y * std::sin(a) + p.z * std::cos(a)};
}
// Turns a point about the y axis: a positive angle swings the z axis towards x.
V3 rotY(V3 p, double a) {
    return {p.x * std::cos(a) + p.z * std::sin(a), p.y, -p.x * std::sin(a) + p.z * std::cos(a)};
}

}  // namespace

// Draws the fishing screen into out and the same screen under a catch dialog into a second file
// next to it. Returns false when the sheets cannot be loaded or either picture cannot be saved; a
// failure on the second leaves the first in place.
bool Mockup::build(const std::string& resources, const std::string& font, int W, int H,
                   const std::string& out) {
    // A size that matches no ScreenSize entry falls back to the BIG art.
    std::string group = "BIG";
    for (auto& s : ScreenSize::all())
        if (s.width == W && s.height == H)
            group = s.folder;
    SheetLibrary lib;
    std::string error;
    if (!lib.load(resources, group, error)) {
        std::fprintf(stderr, "mockup: %s\n", error.c_str());
        return false;
    }
    Compositor c(W, H);
    // A missing frame is reported and comes back empty; it does not stop the build.
    auto frame = [&](const std::string& sheet, const std::string& name) {
        Image img = lib.frame(sheet, name);
        if (img.empty())
            std::fprintf(stderr, "mockup: %s has no %s\n", sheet.c_str(), name.c_str());
        return img;
    };
    // Background: water frames 0 and 1 mid-fade under the ground, all with the covering scale.
    Image ground = frame("locations/1/location_list", "ground.png");
    // The larger ratio wins, so the picture covers the screen and the excess hangs over the edges.
    // A 1080 x 1920 ground on a 480 x 800 screen gives 0.444 and 0.417; 0.444 fills the width and
    // makes it 853 high.
    double cover =
        std::max(W / static_cast<double>(ground.width()), H / static_cast<double>(ground.height()));
    c.sprite(frame("locations/1/location_list", "water_0.png"), W / 2.0, H / 2.0 + 2, cover, cover);
    c.sprite(frame("locations/1/location_list", "water_1.png"), W / 2.0, H / 2.0 + 2, cover, cover, 0, 0.5);
    c.sprite(ground, W / 2.0, H / 2.0, cover, cover);

    // The float, cast to the middle of the aiming band.
    double fx = W / 2.0, fy = 0.3 * H;
    const std::string bob = "bobber/1/bobber_list";
    for (int i = 0; i < 3; ++i) {
        // Three rings share a 5-unit cycle, a third apart. The phases come to 1.7, 0.03 and 3.37;
        // opacity falls as a ring grows and reaches 0 near 2.78, so the first shows at about 0.39,
        // the second is tiny and nearly opaque, and the third is invisible.
        double q = std::fmod(1.7 + 5.0 * (3 - i) / 3.0, 5.0);
        c.sprite(frame(bob, "water_circle_" + std::to_string(i + 1) + ".png"), fx, fy, q * 0.8, 0.3 * q * 0.8,
                 0, std::max(0.0, 255 - 459 * q / 5) / 255.0);
    }
    c.sprite(frame(bob, "bobber_shadow.png"), fx, fy, 0.6 * 1.2 * 0.8, 0.6 * 1.2 * 0.8);
    // The clip lies at the height of the float's own centre and is lifted straight after it, so
    // the line and rod that follow are drawn whole.
    c.clipAt(fy, true);
    c.sprite(frame(bob, "bobber.png"), fx, fy, 0.8, 0.8);
    c.unclip();

    // The rod: the game's chain of segments, raised and turned a little, projected onto the screen.
    // After a cast to the middle the rod points at the float (yaw -0.29) and rises while the float waits.
    const double scaleDevice = H / 0.8, pitch = 1.0, yaw = -0.29;
    // Thirty segments need 31 joints. They are first stacked straight up from the foot, then
    // turned together.
    V3 pts[31];
    pts[0] = {0.2, -0.15, 0};
    for (int i = 0; i < 30; ++i)
        pts[i + 1] = {pts[i].x, pts[i].y + RodPainter::kLengths[i] * 0.0010741139, 0};
    // Each joint turns about the foot. Starting at 1 leaves pts[0] untouched, which lets the loop
    // overwrite the array in place. Pitch must come before yaw: the rod lies along y at first, and
    // a turn about y would not move it.
    for (int i = 1; i <= 30; ++i) {
        V3 d{pts[i].x - pts[0].x, pts[i].y - pts[0].y, pts[i].z - pts[0].z};
        d = rotY(rotX(d, pitch), yaw);
        pts[i] = {pts[0].x + d.x, pts[0].y + d.y, pts[0].z + d.z};
    }
    // The projection is parallel: z is simply dropped, so the tilt shows only as a shortened rod.
    auto screen = [&](const V3& p) { return std::make_pair(p.x * scaleDevice + W / 2.0, p.y * scaleDevice); };
    auto tip = screen(pts[30]);
    // The line from the float up to the tip, sagging a little.
    for (int i = 0; i < 20; ++i) {
        double t0 = i / 20.0, t1 = (i + 1) / 20.0;
        // The sag term 60 * t * (1 - t) is zero at both ends and 15 pixels at the middle. The line
        // is cut into 20 straight pieces so that it can bend and also grow more opaque towards the
        // tip, from 0.375 to 0.85.
        auto at = [&](double t) {
            return std::make_pair(fx + (tip.first - fx) * t,
                                  fy + 52 * 0.8 + (tip.second - fy) * t - 60 * t * (1 - t));
        };
        auto a = at(t0), b = at(t1);
        c.line(a.first, a.second, b.first, b.second, 1.6, 240, 246, 248, 0.35 + 0.5 * t1);
    }
    const uint8_t body[3] = {205, 205, 128}, ring[3] = {166, 255, 255};  // rod 9's colours
    // Running from tip to foot puts each lower segment over the end of the one above it.
    for (int i = 29; i >= 0; --i) {
        auto a = screen(pts[i]), b = screen(pts[i + 1]);
        double dx = b.first - a.first, dy = b.second - a.second, L = std::hypot(dx, dy);
        // A segment of almost no length has no usable direction, so it is left out.
        if (L < 0.0005)
            continue;
        Image seg = frame("rod/rod_list", "rod_" + std::to_string(i) + ".png");
        // Segment 0 keeps the colours of its picture; the others are tinted.
        if (i != 0) {
            const uint8_t* t = (i == 6 || i == 12 || i == 18 || i == 29) ? ring : body;
            seg.tint(t[0], t[1], t[2]);
        }
        // Length and thickness scale separately: kLengths[i] serves as the picture's own length,
        // so L / kLengths[i] stretches it exactly between its joints. An upright segment has atan2
        // of 90 degrees and so gets no turn; this rod leans left at about 114, which gives -24.
        c.sprite(seg, a.first + dx / 2, a.second + dy / 2, W / 720.0, L / RodPainter::kLengths[i],
                 90 - std::atan2(dy, dx) * 180 / M_PI);
    }

    // Status panel.
    const std::string ind = "indicator/indicator_list";
    Image panel = frame(ind, "ind_bg.png");
    // The panel ends up 60 * W / 800 pixels high whatever its picture size, 81 pixels on a screen
    // 1080 wide.
    double ps = (W / 800.0) * (60.0 / panel.height());
    double panelY = H - 0.075 * W;
    // Tall, narrow screens push the panel down by one more step. At 1080 x 1920, 1620 is below
    // 1920, so panelY becomes 1920 - 162 = 1758.
    if (W > 480 && 1.5 * W < H)
        panelY -= 0.075 * W;
    double llx = 0.18 * W - 0.5 * panel.width() * ps, lly = panelY - 0.5 * panel.height() * ps;
    // Places a picture in the panel's own unscaled pixels, counted from its lower left corner.
    // Only sx stretches the picture separately, and only in width.
    auto child = [&](const Image& img, double lx, double ly, double sx = 1, double ax = 0.5,
                     double ay = 0.5) {
        c.sprite(img, llx + lx * ps, lly + ly * ps, sx * ps, ps, 0, 1, ax, ay);
    };
    child(panel, panel.width() / 2.0, panel.height() / 2.0);
    Image bar = frame(ind, "ind_value.png");
    // Anchored by its right end, the bar shrinks towards the right: at 0.62 it covers its own span
    // from 38% to 100%.
    child(bar, bar.width(), panel.height() / 2.0, 0.62, 1, 0.5);
    child(frame(ind, "ind_border.png"), panel.width() / 2.0, panel.height() / 2.0);
    Image badge = frame(ind, "ind_float.png");
    child(badge, 0.2 * panel.width(), panel.height() / 2.0);
    child(frame(ind, "ind_top.png"), panel.width() / 2.0, panel.height() / 2.0);
    BitmapFont digits;
    bool haveFont = digits.load(resources + "/Fonts/digitWhiteFont.fnt");
    // Works out to W / 800, so the digits follow the screen width and not the panel picture's
    // size.
    double labelScale = ps * panel.height() / 60.0;
    if (haveFont) {
        double bx = llx + (0.2 * panel.width() - badge.width() / 2.0) * ps,
               by = lly + (panel.height() / 2.0 - badge.height() / 2.0) * ps;
        // Centres the two digits on the badge by taking the text as twice the advance of '1'.
        digits.draw(c, "12",
                    bx + 0.5 * badge.width() * ps - 0.5 * labelScale * digits.glyphs['1'].xadvance * 2,
                    by + 0.45 * badge.height() * ps, labelScale);
    }
    Image gold = frame(ind, "ind_gold.png"), silver = frame(ind, "ind_silver.png");
    double gx = 0.5 * W - 0.5 * gold.width();
    c.sprite(gold, gx, panelY, ps, ps, 0, 1, 0, 0.5);
    c.sprite(silver, gx, panelY - silver.height() * ps, ps, ps, 0, 1, 0, 0.5);
    if (haveFont) {
        digits.draw(c, "125", gx + 1.1 * gold.width() * ps, panelY, labelScale);
        digits.draw(c, "48250", gx + 1.1 * gold.width() * ps, panelY - silver.height() * ps, labelScale);
    }

    // Left menu: quest, records, collections, options, achievements.
    Image tab = frame("ui/ui_list", "left_item_bg.png");
    // Makes a tab W / 6 high. At 1080 x 1920 that is 180, and the five centres run from y 1320
    // down to 600, evenly about the middle of the screen.
    double s = 0.5 * W / (3 * tab.height());
    const char* icons[5][2] = {{"ui/ui_list", "left_note.png"},
                               {"ui/ui_list", "left_hat.png"},
                               {"common/common_list", "3_1.PNG"},
                               {"ui/ui_list", "left_gear.png"},
                               {"ui/ui_list", "gplus_achievements.png"}};
    for (int d = 0; d < 5; ++d) {
        double x = s * tab.width() / 2, y = (H + 4 * s * tab.height()) / 2 - d * s * tab.height();
        c.sprite(tab, x, y, s, s);
        Image icon = frame(icons[d][0], icons[d][1]);
        // The third icon comes from another sheet and is fitted to 80% of the tab's width; the
        // fifth is drawn at 0.72 of the tab's scale and the rest at the tab's scale.
        double k = d == 2 ? 0.8 * tab.width() / icon.width() * s : d == 4 ? 1.2 * s * 0.6 : s;
        c.sprite(icon, x, y, k, k);
    }
    // Right menu: bonus and info, tabs mirrored.
    for (int r = 0; r < 2; ++r) {
        double x = W - s * tab.width() / 2, y = (r == 0 ? 0.5 : 0.4) * H;
        // The negative width scale mirrors the tab for the right edge; the icon is drawn
        // separately so that it stays readable.
        c.sprite(tab, x, y, -s, s);
        Image icon = frame("ui/ui_list", r == 0 ? "bonus_icon.png" : "left_info.png");
        // Shrinks an icon larger than the tab but does not enlarge a smaller one.
        double k = std::min(1.0, std::min(tab.width() / static_cast<double>(icon.width()),
                                          tab.height() / static_cast<double>(icon.height())));
        c.sprite(icon, x, y, s * 0.8 * k, s * 0.8 * k);
    }
    // Bottom menu with the bait, hook and line in use and the lure button.
    Image bot = frame("ui/ui_list", "bot_menu.png");
    double u = 0.5 * W / bot.width();
    double bx0 = W - u * bot.width(), by0 = 0;
    c.sprite(bot, W - u * bot.width() / 2, u * bot.height() / 2, u, u);
    Image item = frame("ui/ui_list", "bot_menu_item.png");
    const char* tackle[4][2] = {{"common/common_list", "shop_bait_33.png"},
                                {"common/common_list", "shop_hook_1.png"},
                                {"common/common_list", "shop_line_1.png"},
                                {"common/common_list", "shop_lure_1.png"}};
    double third = bot.width() / 3.0;
    for (int i = 0; i < 4; ++i) {
        // Three slots lie inside the bar and the lure sits half a slot to its left. With W = 1080
        // the bar starts at 540 and a slot is 180 wide, giving centres 630, 810, 990 and 450.
        double lx = i < 3 ? (i + 0.5) * third : -third / 2;
        double x = bx0 + lx * u, y = by0 + bot.height() / 2.0 * u;
        c.sprite(item, x, y, u, u);
        Image pic = frame(tackle[i][0], tackle[i][1]);
        double k = 0.8 * std::min(item.width() / static_cast<double>(pic.width()),
                                  item.height() / static_cast<double>(pic.height()));
        c.sprite(pic, x, y, u * k, u * k);
    }
    if (haveFont)
        digits.draw(c, "25", bx0 + 0.1 * third * u, by0 + 0.3 * bot.height() * u, 0.9 * W / 720.0);
    // Tackle box in the lower left corner.
    Image box = TextureCodec::load(resources + "/" + group + "/boxes/box_0_closed.webp");
    if (!box.empty()) {
        double k = 0.35 * W / box.height();
        // The centre is closer to the corner than half the picture, so 30% of the width and 25% of
        // the height fall off the screen.
        c.sprite(box, 0.2 * box.width() * k, 0.25 * box.height() * k, k, k);
    }
    // Echo sounder panel, shown.
    Image eframe = frame("echo/echo", "echo_frame1.png");
    double es = std::min(0.25 * W / eframe.width(), 0.15 * H / eframe.height());
    // The panel's top edge is at 0.86 of the height, and 5% of its width runs past the right edge.
    double ex = W - 0.45 * es * eframe.width(), ey = 0.86 * H - 0.5 * es * eframe.height();
    c.sprite(frame("echo/echo", "echo_backgroung.png"), ex, ey, es, es);
    c.sprite(frame("echo/echo", "echo_scanline_w.png"), ex + 0.1 * eframe.width() * es, ey, es, es, 0, 1, 1,
             0.5);
    c.sprite(frame("echo/echo", "echo_multiple_fish.png"), ex - 0.1 * eframe.width() * es, ey, es, es);
    c.sprite(eframe, ex, ey, es, es);
    for (int i = 1; i <= 5; ++i)
        c.sprite(frame("echo/echo", "echo_cell" + std::to_string(i) + ".png"), ex, ey, es, es, 0,
                 180 / 255.0);
    (void)font;
    if (!c.result().savePng(out))
        return false;

    // The same screen with the catch dialog over it: frame pieces stretched as the dialog base stretches
    // them, the shade, the fish, three stars and the silver and gold buttons.
    Compositor d(W, H);
    // The dialog goes on a second compositor with the finished screen as its bottom layer.
    d.sprite(c.result(), W / 2.0, H / 2.0);
    Image shade(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            uint8_t* p = shade.at(x, y);
            // The last byte is the opacity, 153 of 255 or 60%, so the screen stays visible through
            // the shade. A 4 x 4 patch is enough because a flat colour can be stretched freely.
            p[0] = 0, p[1] = 49, p[2] = 74, p[3] = 153;
        }
    d.sprite(shade, W / 2.0, H / 2.0, W / 4.0, H / 4.0);
    Image top = frame("ui/ui_list", "dialog_top.png"), mid = frame("ui/ui_list", "dialog_mid.png"),
          botp = frame("ui/ui_list", "dialog_bot.png");
    double dw = 0.9 * W, dh = 1.3 * W, x0 = (W - dw) / 2, y0 = (H - dh) / 2;
    // One scale serves the heights of the top and bottom pieces, the cross, stars and buttons. The
    // frame pieces take their width from dw instead.
    double sf = 0.8 * dw / top.width();
    d.sprite(botp, x0, y0, dw / botp.width(), sf, 0, 1, 0, 0);
    // The middle piece takes whatever height the other two leave, so the three meet without gaps
    // and add up to dh.
    d.sprite(mid, x0, y0 + botp.height() * sf, dw / mid.width(),
             (dh - top.height() * sf - botp.height() * sf) / mid.height(), 0, 1, 0, 0);
    d.sprite(top, x0, y0 + dh - top.height() * sf, dw / top.width(), sf, 0, 1, 0, 0);
    Image cross = frame("ui/ui_list", "button_cross.png");
    d.sprite(cross, x0 + dw - sf * cross.width() / 2, y0 + dh - sf * cross.height() / 2, sf, sf);
    Image fish = frame("fish/fish_list", "fish_24.png");
    double fk = std::min(0.8 * dw / fish.width(), 0.3 * dh / fish.height());
    // The fish's centre lies 0.2 * dh below the top piece. Its height is capped at 0.3 * dh, so at
    // most 0.15 * dh reaches upward and it stays clear of that piece.
    double picY = y0 + dh - top.height() * sf - 0.2 * dh;
    d.sprite(fish, W / 2.0, picY, fk, fk);
    Image star = frame("ui/ui_list", "star_gold.png");
    for (int j = 0; j < 3; ++j)
        d.sprite(star, W / 2.0 + (j - 1) * star.width() * sf * 1.2,
                 picY - fish.height() * fk / 2 - star.height() * sf * 0.6, sf, sf, 0, j < 2 ? 1 : 0.4);
    Image silverButton = frame("ui/ui_list", "button_silver.png"),
          goldButton = frame("ui/ui_list", "button_gold.png");
    double w1 = silverButton.width() * sf, w2 = goldButton.width() * sf;
    // g is half the gap between the buttons. With dw = 972 and both buttons 300 wide, the gap is
    // 372 / 3 = 124 and the outer margins are 124 too. The second limit keeps narrow buttons from
    // drifting apart.
    double g = std::min((dw - w1 - w2) / 3, (w1 + w2) / 2) / 2;
    d.sprite(silverButton, x0 + dw / 2 - w1 / 2 - g, y0 + silverButton.height() * 0.7 * sf, sf, sf);
    d.sprite(goldButton, x0 + dw / 2 + w2 / 2 + g, y0 + goldButton.height() * 0.7 * sf, sf, sf);
    // "shot.png" becomes "shot-dialog.png"; a path with no dot at all is kept whole before the
    // suffix.
    std::string dialogOut = out.substr(0, out.rfind('.')) + "-dialog.png";
    return d.result().savePng(dialogOut);
}

// Draws ten locations in two rows of five, each w x h, on white with 8-pixel gaps. Returns false
// when the sheets fail to load or the picture cannot be saved.
bool Mockup::locations(const std::string& resources, int w, int h, const std::string& out) {
    std::string group = "BIG";
    for (auto& s : ScreenSize::all())
        if (s.width == w && s.height == h)
            group = s.folder;
    SheetLibrary lib;
    std::string error;
    if (!lib.load(resources, group, error)) {
        std::fprintf(stderr, "mockup: %s\n", error.c_str());
        return false;
    }
    Compositor c(w * 5 + 4 * 8, h * 2 + 8, 255, 255, 255);
    for (int id = 1; id <= 10; ++id) {
        std::string sheet = "locations/" + std::to_string(id) + "/location_list";
        Image ground = lib.frame(sheet, "ground.png"), water = lib.frame(sheet, "water_0.png");
        // A location lacking either picture leaves its cell white, and the others keep their
        // places.
        if (ground.empty() || water.empty())
            continue;
        double cover =
            std::max(w / static_cast<double>(ground.width()), h / static_cast<double>(ground.height()));
        // Rows count down from the top while y grows upward, hence the subtraction from the
        // sheet's height. For id 7 at 1080 x 1920 the column and row are both 1, so x = 1088 + 540
        // = 1628 and y = 3848 - 1928 - 960 = 960.
        double x = ((id - 1) % 5) * (w + 8) + w / 2.0, y = c.height() - ((id - 1) / 5) * (h + 8) - h / 2.0;
        c.sprite(water, x, y + 2, cover, cover);
        c.sprite(ground, x, y, cover, cover);
    }
    return c.result().savePng(out);
}

}  // namespace art
