/*
 * Turns one table row per location into SVG scenery, in two layers that share a coordinate space:
 * ground, with sky, shores and plants, and water, which shows where the ground leaves it
 * uncovered. The row is found by id and read into a Look, and the two draw functions then emit
 * shapes from back to front. Random details are seeded from the id, not from the frame, so the
 * animated water frames keep the same layout. The full-size layers are returned separately, while
 * the scene and icon views draw water first and ground over it, scaled by a group transform.
 */
#include "tools/art/LocationPainter.h"

#include <cmath>

#include "tools/art/Rng.h"
#include "tools/art/Svg.h"

namespace art {

namespace {

// All drawing below uses this full-size space, with y growing downwards; smaller outputs scale it
// and do not change the coordinates.
constexpr double W = LocationPainter::kWidth, H = LocationPainter::kHeight;

// The settings of one location after fallbacks are applied. Colours are kept as strings for the
// SVG, and the words in trees, far, near and extra select which shapes are drawn.
struct Look {
    std::string season, skyTop, skyBottom, sun, hillsFar, hillsNear, trees, leaf, leaf2, trunk, bank,
        bankDark, waterFar, waterNear, highlight, reflection, accent;
    std::string far, near, extra;
    bool snow = false;
    // A starting value only: look() replaces it with a height worked out from the row.
    double horizonY = 768;  // from the top
};

// Reading order matters: leaf2, bankDark and reflection fall back to shades of leaf, bank and
// hillsNear, so those must be filled in first.
Look look(const TsvTable& t, size_t r) {
    Look k;
    k.season = t.get(r, "season", "summer");
    k.skyTop = t.get(r, "sky_top", "#5aa9e6");
    k.skyBottom = t.get(r, "sky_bottom", "#cfeeff");
    k.sun = t.get(r, "sun", "#fff4c2");
    k.hillsFar = t.get(r, "hills_far", "#8fb3c9");
    k.hillsNear = t.get(r, "hills_near", "#4f8a5b");
    k.trees = t.get(r, "trees", "leaf");
    k.leaf = t.get(r, "leaf", "#3f8f4a");
    k.leaf2 = t.get(r, "leaf2", Svg::shade(k.leaf, 0.25));
    k.trunk = t.get(r, "trunk", "#6b4a32");
    k.bank = t.get(r, "bank", "#6fae4f");
    k.bankDark = t.get(r, "bank_dark", Svg::shade(k.bank, -0.3));
    k.waterFar = t.get(r, "water_far", "#9fd3ea");
    k.waterNear = t.get(r, "water_near", "#1d6f96");
    k.highlight = t.get(r, "highlight", "#ffffff");
    k.reflection = t.get(r, "reflection", Svg::shade(k.hillsNear, -0.2));
    k.accent = t.get(r, "accent", "#f2a7c3");
    k.snow = t.get(r, "snow", "0") == "1";
    k.far = t.get(r, "far", "hills");
    k.near = t.get(r, "near", "reeds");
    k.extra = t.get(r, "extra", "none");
    // The table gives the horizon as a fraction of the height measured from the bottom, so 0.6
    // puts it 0.4 * H below the top.
    k.horizonY = H * (1.0 - t.number(r, "horizon", 0.6));
    return k;
}

// Returns the first row with this id, so a later duplicate has no effect. The largest size_t means
// "not found", and callers must test for it before using the row.
size_t rowOf(const TsvTable& t, int id) {
    for (size_t r = 0; r < t.rows(); ++r)
        if (static_cast<int>(t.number(r, "id", -1)) == id)
            return r;
    return static_cast<size_t>(-1);
}

// A smooth ridge along y = base with bumps of the given height, closed down to `bottom`.
std::string ridge(Rng& rng, double base, double amp, double step, double bottom) {
    std::string d = "M0," + Svg::n(bottom) + " L0," + Svg::n(base - rng.range(0.3, 1) * amp);
    double x = 0, y = base - amp * 0.5;
    // Each step is 0.7 to 1.3 times `step`, which must be positive for the loop to end. The last
    // point lies at or past the right edge, so the ridge spans the full width.
    while (x < W) {
        double nx = x + step * rng.range(0.7, 1.3);
        double ny = base - rng.range(0.15, 1.0) * amp;
        // The control point sits midway between the two ends and above the higher of them (the
        // smaller y), so each segment bulges upwards.
        d += " Q" + Svg::n(x + (nx - x) * 0.5) + "," + Svg::n(std::min(y, ny) - amp * 0.35) + " " +
             Svg::n(nx) + "," + Svg::n(ny);
        x = nx;
        y = ny;
    }
    d += " L" + Svg::n(W) + "," + Svg::n(bottom) + " Z";
    return d;
}

void pine(Svg& s, double x, double base, double h, const Look& k, const std::string& colour) {
    double w = h * 0.42;
    s.rect(x - h * 0.03, base - h * 0.12, h * 0.06, h * 0.14, 0, k.trunk);
    // Stacks three overlapping tiers from the lowest and widest to the narrow top. For h = 100 the
    // first spans 8 to 53 above the base and is 42 wide; the last spans 58 to 103 and is about
    // 23.5 wide.
    for (int tier = 0; tier < 3; ++tier) {
        double top = base - h * (0.45 + 0.25 * tier) - h * 0.08;
        double bot = base - h * (0.08 + 0.25 * tier);
        double ww = w * (1.0 - 0.22 * tier);
        s.path("M" + Svg::n(x) + "," + Svg::n(top) + " L" + Svg::n(x + ww / 2) + "," + Svg::n(bot) + " Q" +
                   Svg::n(x) + "," + Svg::n(bot - h * 0.05) + " " + Svg::n(x - ww / 2) + "," + Svg::n(bot) +
                   " Z",
               colour);
        if (k.snow)
            s.path("M" + Svg::n(x) + "," + Svg::n(top) + " L" + Svg::n(x + ww * 0.22) + "," +
                       Svg::n(top + h * 0.12) + " Q" + Svg::n(x) + "," + Svg::n(top + h * 0.09) + " " +
                       Svg::n(x - ww * 0.22) + "," + Svg::n(top + h * 0.12) + " Z",
                   "#f4f8fc");
    }
}

// Draws the trunk, then one of several crowns. Snowy winter trees and willows finish early, while
// jungle trees only resize the ordinary round crown. The styles take different amounts of random
// numbers, so changing a tree style also moves whatever is drawn later from the same generator.
void leafTree(Svg& s, Rng& rng, double x, double base, double h, const Look& k, const std::string& colour,
              bool birch) {
    s.rect(x - h * 0.035, base - h * 0.45, h * 0.07, h * 0.46, h * 0.02, birch ? "#eeeeea" : k.trunk);
    if (birch)
        for (int i = 0; i < 4; ++i)
            s.rect(x - h * 0.035, base - h * (0.1 + 0.09 * i), h * 0.04, h * 0.012, 0, "#3a3a3a");
    if (k.snow && k.season == "winter") {
        // Bare winter branches with a little snow.
        for (int i = 0; i < 5; ++i) {
            // The five angles run from -2.4 to -0.6 radians. Their sines are negative, which
            // points every branch upwards because y grows downwards.
            double a = -2.4 + i * 0.45, len = h * rng.range(0.28, 0.4);
            double bx = x + std::cos(a) * len, by = base - h * 0.4 + std::sin(a) * len;
            s.path("M" + Svg::n(x) + "," + Svg::n(base - h * 0.38) + " L" + Svg::n(bx) + "," + Svg::n(by), "",
                   k.trunk, h * 0.025);
            s.circle(bx, by, h * 0.03, "#f4f8fc");
        }
        return;
    }
    double cy = base - h * 0.62, r = h * 0.3;
    if (k.trees == "willow") {
        // Weeping willow: a dome with long hanging strands.
        s.circle(x, cy - r * 0.1, r * 0.95, Svg::shade(colour, -0.08));
        // Eleven strands spread over 0.85 r to each side. For negative odd i the remainder is -1,
        // which still counts as true, so the two shades alternate across the whole crown.
        for (int i = -5; i <= 5; ++i) {
            double sx = x + i * r * 0.17;
            s.path("M" + Svg::n(sx) + "," + Svg::n(cy - r * 0.3) + " Q" + Svg::n(sx + r * 0.1) + "," +
                       Svg::n(cy + r * 0.6) + " " + Svg::n(sx + r * 0.04) + "," + Svg::n(base - h * 0.05),
                   "", i % 2 ? colour : Svg::shade(colour, 0.15), r * 0.16);
        }
        return;
    }
    if (k.trees == "jungle") {
        // Widens the crown radius to 0.39 h and lifts its centre to 0.82 h above the base. The
        // first trunk is too short for that, so a taller one is drawn over it, with a hanging vine
        // beside it.
        r *= 1.3;
        cy -= h * 0.2;
        s.rect(x - h * 0.05, cy, h * 0.1, base - cy, 0, k.trunk);
        s.path("M" + Svg::n(x + r * 0.6) + "," + Svg::n(cy) + " Q" + Svg::n(x + r) + "," +
                   Svg::n(cy + h * 0.4) + " " + Svg::n(x + r * 0.7) + "," + Svg::n(base - h * 0.1),
               "", Svg::shade(colour, -0.3), 4);
    }
    // The side circles are darker and go first; the full-colour middle and a pale translucent spot
    // then overlap them, which gives the crown its volume.
    s.circle(x - r * 0.5, cy + r * 0.2, r * 0.72, Svg::shade(colour, -0.12));
    s.circle(x + r * 0.55, cy + r * 0.25, r * 0.7, Svg::shade(colour, -0.06));
    s.circle(x, cy - r * 0.2, r * 0.85, colour);
    s.circle(x - r * 0.25, cy - r * 0.45, r * 0.35, Svg::shade(colour, 0.18), "", 0, "opacity=\"0.7\"");
    if (k.season == "spring")
        for (int i = 0; i < 7; ++i)
            s.circle(x + rng.range(-r, r), cy + rng.range(-r, r * 0.6), r * 0.07, k.accent);
}

// Draws 14 plants rooted at random points between x0 and x1. Each is 0.6 to 1 times h tall and
// leans by at most 12% of its own height, so tall stems sway further than short ones.
void reeds(Svg& s, Rng& rng, double x0, double x1, double base, double h, const Look& k) {
    std::string stem = k.snow ? "#b9a27a" : Svg::shade(k.bank, -0.15);
    for (int i = 0; i < 14; ++i) {
        double x = rng.range(x0, x1), hh = h * rng.range(0.6, 1.0), lean = rng.range(-0.12, 0.12) * hh;
        s.path("M" + Svg::n(x) + "," + Svg::n(base) + " Q" + Svg::n(x + lean * 0.3) + "," +
                   Svg::n(base - hh * 0.6) + " " + Svg::n(x + lean) + "," + Svg::n(base - hh),
               "", stem, 7);
        if (i % 3 == 0) {
            // Every third stem gets a seed head, turned about its own centre so that it follows
            // the stem: a lean of 20 turns it by 3 degrees.
            s.ellipse(x + lean * 0.85, base - hh * 0.86, 8, 30, "#7a4b2a", "", 0,
                      "transform=\"rotate(" + Svg::n(lean * 0.15) + " " + Svg::n(x + lean * 0.85) + " " +
                          Svg::n(base - hh * 0.86) + ")\"");
        }
        // A long leaf curving out.
        double side = (i % 2 ? 1 : -1) * hh * 0.35;
        s.path("M" + Svg::n(x) + "," + Svg::n(base) + " Q" + Svg::n(x + side * 0.2) + "," +
                   Svg::n(base - hh * 0.5) + " " + Svg::n(x + side) + "," + Svg::n(base - hh * 0.7) + " Q" +
                   Svg::n(x + side * 0.3) + "," + Svg::n(base - hh * 0.45) + " " + Svg::n(x + 6) + "," +
                   Svg::n(base) + " Z",
               Svg::shade(stem, 0.1));
    }
}

// Paints from the sky forward to the near banks, so the order of the calls is the depth order. The
// lower middle stays unpainted for the water layer to show through.
void drawGround(Svg& s, const Look& k, int id) {
    // One generator feeds all the scenery, so adding or removing a draw moves everything drawn
    // after it. The first number must remain the sun's x: drawWater repeats this seed and that
    // draw to place the glitter under the sun.
    Rng rng(static_cast<uint64_t>(id) * 977 + 13);
    double yh = k.horizonY;
    s.rect(0, 0, W, yh + 30, 0, s.linear(0, 0, 0, yh, {{0, k.skyTop}, {1, k.skyBottom}}));
    // Sun with a soft halo.
    double sx = rng.range(0.2, 0.8) * W, sy = yh * rng.range(0.25, 0.45);
    s.circle(sx, sy, 260, s.radial(sx, sy, 260, {{0, k.sun, 0.55}, {1, k.sun, 0}}));
    s.circle(sx, sy, 70, k.sun);
    // Clouds.
    for (int c = 0; c < 4; ++c) {
        double cx = rng.range(0, W), cy = yh * rng.range(0.1, 0.6), sc = rng.range(0.6, 1.2);
        std::string col = k.season == "winter" ? "#eef2f7" : "#ffffff";
        // Opacity is set on the group, not on each shape, so the overlapping parts of a cloud
        // blend as one and show no denser patches.
        s.group("opacity=\"" + Svg::n(rng.range(0.55, 0.85)) + "\"");
        s.ellipse(cx, cy, 120 * sc, 34 * sc, col);
        s.circle(cx - 45 * sc, cy - 18 * sc, 42 * sc, col);
        s.circle(cx + 20 * sc, cy - 30 * sc, 55 * sc, col);
        s.end();
    }
    if (k.snow)
        for (int i = 0; i < 90; ++i)
            s.circle(rng.range(0, W), rng.range(0, yh - 20), rng.range(2, 6), "#ffffff", "", 0,
                     "opacity=\"0.8\"");
    // Far hills in haze, nearer hills, then a band of trees on the far shore.
    s.path(ridge(rng, yh - 150, 150, 260, yh + 10),
           s.linear(0, yh - 300, 0, yh, {{0, k.hillsFar}, {1, Svg::mix(k.hillsFar, k.skyBottom, 0.5)}}));
    if (k.snow)
        s.path(ridge(rng, yh - 200, 60, 200, yh - 150), "#ffffff", "", 0, "opacity=\"0.35\"");
    // Peaks, cliffs and dunes go between the two hill ridges, so the nearer hills cover their
    // feet. The dam is handled after those hills because it stands in front of them, and the
    // default "hills" adds nothing.
    if (k.far == "peaks") {
        for (int i = 0; i < 4; ++i) {
            double px = W * (0.1 + 0.27 * i) + rng.range(-40, 40), ph = rng.range(330, 480),
                   pw = rng.range(260, 360);
            s.path(
                "M" + Svg::n(px - pw) + "," + Svg::n(yh) + " L" + Svg::n(px) + "," + Svg::n(yh - ph) + " L" +
                    Svg::n(px + pw) + "," + Svg::n(yh) + " Z",
                s.linear(0, yh - ph, 0, yh,
                         {{0, Svg::shade(k.hillsFar, -0.1)}, {1, Svg::mix(k.hillsFar, k.skyBottom, 0.4)}}));
            // The outer corners of the snow cap lie exactly on the slopes: 28% of the half-width
            // from the summit, a side has dropped by 28% of the height, leaving 0.72 ph.
            s.path("M" + Svg::n(px - pw * 0.28) + "," + Svg::n(yh - ph * 0.72) + " L" + Svg::n(px) + "," +
                       Svg::n(yh - ph) + " L" + Svg::n(px + pw * 0.28) + "," + Svg::n(yh - ph * 0.72) + " L" +
                       Svg::n(px + pw * 0.1) + "," + Svg::n(yh - ph * 0.78) + " L" + Svg::n(px - pw * 0.08) +
                       "," + Svg::n(yh - ph * 0.7) + " Z",
                   "#ffffff");
        }
    } else if (k.far == "cliffs") {
        for (int side = 0; side < 2; ++side) {
            // Both cliffs share one outline. On the right side dir is -1, so the offsets run
            // inwards from the right edge.
            double x0 = side ? W : 0, dir = side ? -1 : 1;
            s.path("M" + Svg::n(x0) + "," + Svg::n(yh + 10) + " L" + Svg::n(x0) + "," + Svg::n(yh - 520) +
                       " L" + Svg::n(x0 + dir * 160) + "," + Svg::n(yh - 470) + " L" +
                       Svg::n(x0 + dir * 300) + "," + Svg::n(yh - 260) + " L" + Svg::n(x0 + dir * 430) + "," +
                       Svg::n(yh - 120) + " L" + Svg::n(x0 + dir * 520) + "," + Svg::n(yh + 10) + " Z",
                   s.linear(0, yh - 520, 0, yh,
                            {{0, Svg::shade(k.hillsNear, -0.2)}, {1, Svg::shade(k.hillsNear, -0.45)}}));
        }
        // A band of mist across the cliffs; its opacity is 0 at the top and bottom, so no hard
        // edge shows.
        s.rect(0, yh - 470, W, 170, 0,
               s.linear(0, yh - 470, 0, yh - 300,
                        {{0, "#ffffff", 0}, {0.5, "#ffffff", 0.3}, {1, "#ffffff", 0}}));
    } else if (k.far == "dunes") {
        s.path(ridge(rng, yh - 10, 40, 300, yh + 10), "#e6d39a");
    }
    s.path(ridge(rng, yh - 50, 70, 180, yh + 10), k.hillsNear);
    if (k.far == "dam") {
        s.path("M" + Svg::n(W * 0.25) + "," + Svg::n(yh + 4) + " L" + Svg::n(W * 0.27) + "," +
                   Svg::n(yh - 70) + " L" + Svg::n(W * 0.78) + "," + Svg::n(yh - 70) + " L" +
                   Svg::n(W * 0.8) + "," + Svg::n(yh + 4) + " Z",
               s.linear(0, yh - 70, 0, yh, {{0, "#d8d8d0"}, {1, "#9a9a92"}}), "#7a7a72", 3);
        // Seven ribs from 0.334 W to 0.718 W, all within the dam's top edge, which runs from 0.27
        // W to 0.78 W.
        for (int i = 1; i < 8; ++i)
            s.rect(W * (0.27 + 0.064 * i), yh - 70, 4, 74, 0, "#8a8a82");
    }
    if (k.extra == "lighthouse") {
        double lx = W * 0.84;
        s.path("M" + Svg::n(lx - 16) + "," + Svg::n(yh - 4) + " L" + Svg::n(lx - 9) + "," + Svg::n(yh - 120) +
                   " L" + Svg::n(lx + 9) + "," + Svg::n(yh - 120) + " L" + Svg::n(lx + 16) + "," +
                   Svg::n(yh - 4) + " Z",
               "#ffffff", "#7a7a7a", 2);
        s.rect(lx - 12, yh - 80, 24, 14, 0, "#d2452f");
        s.rect(lx - 12, yh - 40, 24, 14, 0, "#d2452f");
        s.rect(lx - 11, yh - 136, 22, 16, 3, "#ffe27a", "#5a5a5a", 2);
    }
    std::vector<std::string> colours{k.leaf, k.leaf2, Svg::shade(k.leaf, -0.15)};
    // Starts left of the picture and runs past its right side, so trees are cut by the edges and
    // leave no gap there. Their feet stand at yh + 6, where the far bank strip drawn afterwards
    // hides them.
    for (double x = -20; x < W + 40;) {
        double h = rng.range(90, 170);
        const std::string& c = colours[rng.next() % colours.size()];
        // The extra random number is taken for "mixed" only, since && stops early for other kinds.
        // With "none" the loop still draws heights and colours but no trees.
        if (k.trees == "pine" || (k.trees == "mixed" && rng.next() % 2))
            pine(s, x, yh + 6, h * 1.2, k, c);
        else if (k.trees != "none")
            leafTree(s, rng, x, yh + 6, h, k, c, k.trees == "birch");
        x += rng.range(45, 95);
    }
    // The far bank's edge, crisp against the water.
    s.path("M0," + Svg::n(yh + 4) + " Q" + Svg::n(W * 0.5) + "," + Svg::n(yh - 8) + " " + Svg::n(W) + "," +
               Svg::n(yh + 4) + " L" + Svg::n(W) + "," + Svg::n(yh + 16) + " L0," + Svg::n(yh + 16) + " Z",
           k.snow ? "#e9eff5" : k.bankDark);
    // Near banks in the lower corners, with reeds at the sides.
    std::string bankFill = s.linear(0, H - 420, 0, H, {{0, k.bank}, {1, k.bankDark}});
    // The same curve is stroked again below as the wet edge, and the limits for flowers and grass
    // tufts on this side approximate it with straight lines. Reshaping the bank means adjusting
    // those as well.
    s.path("M0," + Svg::n(H - 520) + " C160," + Svg::n(H - 470) + " 300," + Svg::n(H - 260) + " 470," +
               Svg::n(H) + " L0," + Svg::n(H) + " Z",
           bankFill);
    s.path("M" + Svg::n(W) + "," + Svg::n(H - 430) + " C" + Svg::n(W - 140) + "," + Svg::n(H - 380) + " " +
               Svg::n(W - 260) + "," + Svg::n(H - 200) + " " + Svg::n(W - 380) + "," + Svg::n(H) + " L" +
               Svg::n(W) + "," + Svg::n(H) + " Z",
           bankFill);
    // A darker wet edge where the banks meet the water.
    s.path("M0," + Svg::n(H - 520) + " C160," + Svg::n(H - 470) + " 300," + Svg::n(H - 260) + " 470," +
               Svg::n(H),
           "", Svg::shade(k.bankDark, -0.2), 10, "opacity=\"0.6\"");
    // Left open, unlike the filled bank, so the stroke follows the waterline only and not the
    // picture's sides.
    s.path("M" + Svg::n(W) + "," + Svg::n(H - 430) + " C" + Svg::n(W - 140) + "," + Svg::n(H - 380) + " " +
               Svg::n(W - 260) + "," + Svg::n(H - 200) + " " + Svg::n(W - 380) + "," + Svg::n(H),
           "", Svg::shade(k.bankDark, -0.2), 10, "opacity=\"0.6\"");
    if (k.extra == "huts")
        for (int i = 0; i < 3; ++i) {
            double hx = W * (0.58 + 0.09 * i), hw = 56, hh = 40;
            s.rect(hx, yh - hh + 6, hw, hh, 0, "#b8322a", "#5a1a14", 2);
            s.path("M" + Svg::n(hx - 6) + "," + Svg::n(yh - hh + 8) + " L" + Svg::n(hx + hw / 2) + "," +
                       Svg::n(yh - hh - 18) + " L" + Svg::n(hx + hw + 6) + "," + Svg::n(yh - hh + 8) + " Z",
                   "#3a3a3a");
            s.rect(hx + hw * 0.4, yh - 16, 12, 22, 0, "#5a1a14");
        }
    if (k.near == "lilies")
        for (int i = 0; i < 14; ++i) {
            bool left = i % 2 == 0;
            // Along the banks, below the band the float is cast into: the ground is drawn over the float.
            double y = rng.range(H - 400, H - 250);
            // The shift by height makes the pads follow the slope of the bank. On the left, x lies
            // between 150 and 290 at 400 above the bottom, and between 217 and 358 at 250 above
            // it.
            double x =
                left ? rng.range(330, 470) - (H - y) * 0.45 : rng.range(W - 420, W - 300) + (H - y) * 0.35;
            // Pads grow towards the viewer: one 400 below the horizon gets rx = 36 and ry = 14.4.
            double rx = 26 + (y - yh) / 40, ry = rx * 0.4;
            s.path("M" + Svg::n(x) + "," + Svg::n(y) + " L" + Svg::n(x + rx) + "," + Svg::n(y - ry * 0.3) +
                       " A" + Svg::n(rx) + "," + Svg::n(ry) + " 0 1 1 " + Svg::n(x + rx) + "," +
                       Svg::n(y + ry * 0.3) + " Z",
                   Svg::shade(k.leaf, -0.1 + 0.05 * (i % 3)), Svg::shade(k.leaf, -0.4), 2);
            if (i % 4 == 0) {
                s.circle(x - rx * 0.2, y - ry * 0.4, rx * 0.28, "#f7c6d9", "#c86a8a", 2);
                s.circle(x - rx * 0.2, y - ry * 0.45, rx * 0.1, "#ffe27a");
            }
        }
    if (k.near == "jetty") {
        // A small wooden jetty running out from the left bank.
        s.path("M0," + Svg::n(H - 640) + " L250," + Svg::n(H - 700) + " L300," + Svg::n(H - 660) + " L0," +
                   Svg::n(H - 560) + " Z",
               "#b07a45", "#5a3a20", 4);
        for (int i = 0; i < 4; ++i)
            s.rect(40 + i * 70, H - 680 + i * -12 + 40, 14, 70, 3, "#5a3a20");
    }
    if (k.near == "breakwater")
        for (int i = 0; i < 9; ++i)
            s.ellipse(W - 30 - i * 40, yh + 70 + i * 12 - (i % 2) * 5, 30 - i * 1.5, 16 - i * 0.8,
                      i % 2 ? "#8a8a86" : "#a4a49c", "#5a5a56", 3);
    if (k.near == "flowers")
        for (int i = 0; i < 40; ++i) {
            bool left = i % 2 == 0;
            double y = H - rng.range(40, 430);
            // The allowed width shrinks with height, to keep the flowers on the banks: at 100
            // above the bottom it is about 312 on the left and 250 on the right. Heights stop at
            // 430, below both 460 and 560, so the limit never turns negative.
            double x = left ? rng.range(0, 380 * (1 - (H - y) / 560.0))
                            : W - rng.range(0, 320 * (1 - (H - y) / 460.0));
            s.circle(x, y, rng.range(6, 11), k.accent, Svg::shade(k.accent, -0.3), 2);
        }
    if (k.near == "breakwater") {
        // Sand: no reeds on a sea beach.
    } else if (k.season != "winter") {
        // Outside winter both sides get reeds. In winter the left clump gives way to snow and ice,
        // and only a shorter one remains on the right. The choice follows the season, whereas the
        // stem colour follows the separate snow flag.
        reeds(s, rng, 10, 200, H - 470, 330, k);
        reeds(s, rng, W - 170, W - 10, H - 390, 300, k);
    } else {
        // Snow drifts and an ice shelf along the banks.
        s.path("M0," + Svg::n(H - 540) + " C200," + Svg::n(H - 500) + " 330," + Svg::n(H - 300) + " 480," +
                   Svg::n(H - 20) + " L420," + Svg::n(H - 10) + " C300," + Svg::n(H - 260) + " 160," +
                   Svg::n(H - 440) + " 0," + Svg::n(H - 470) + " Z",
               "#ffffff", "", 0, "opacity=\"0.9\"");
        s.path("M470," + Svg::n(H) + " C330," + Svg::n(H - 300) + " 170," + Svg::n(H - 470) + " 0," +
                   Svg::n(H - 520) + " L0," + Svg::n(H - 560) + " C120," + Svg::n(H - 560) + " 260," +
                   Svg::n(H - 470) + " 330," + Svg::n(H - 380) + " C420," + Svg::n(H - 250) + " 520," +
                   Svg::n(H - 120) + " 560," + Svg::n(H) + " Z",
               "#dcecf6", "#b5d3e6", 3, "opacity=\"0.85\"");
        reeds(s, rng, W - 150, W - 20, H - 390, 220, k);
    }
    // Grass tufts or snow on the near banks.
    for (int i = 0; i < 16; ++i) {
        bool left = i < 9;
        double x = left ? rng.range(0, 300) : rng.range(W - 250, W), y = H - rng.range(20, 300);
        // Skips tufts that would float beyond the sloping left bank: at 200 above the bottom, x
        // may be at most about 289. The number of tufts therefore varies between locations.
        if (left && x > 470 * (1 - (H - y) / 520.0))
            continue;
        std::string c = k.snow ? "#ffffff" : Svg::shade(k.bank, rng.range(-0.25, 0.2));
        s.path("M" + Svg::n(x - 22) + "," + Svg::n(y) + " Q" + Svg::n(x - 8) + "," + Svg::n(y - 30) + " " +
                   Svg::n(x - 14) + "," + Svg::n(y - 52) + " Q" + Svg::n(x) + "," + Svg::n(y - 26) + " " +
                   Svg::n(x + 4) + "," + Svg::n(y - 60) + " Q" + Svg::n(x + 10) + "," + Svg::n(y - 26) + " " +
                   Svg::n(x + 24) + "," + Svg::n(y - 44) + " Q" + Svg::n(x + 16) + "," + Svg::n(y - 14) +
                   " " + Svg::n(x + 22) + "," + Svg::n(y) + " Z",
               c);
    }
    if (k.season == "autumn")
        for (int i = 0; i < 30; ++i)
            s.ellipse(i % 2 ? rng.range(0, W * 0.3) : rng.range(W * 0.7, W), rng.range(H - 380, H - 120), 9,
                      5, i % 2 ? "#d9822b" : "#c9462c", "", 0, "opacity=\"0.9\"");
}

// Paints one frame of the water, from the base gradient through the shore's reflection and the
// ripple rows to the sun glitter. The generator is seeded without the frame, so every frame draws
// the same random numbers and only the phase differs.
void drawWater(Svg& s, const Look& k, int id, int frame) {
    Rng rng(static_cast<uint64_t>(id) * 4099 + 7);
    double yh = k.horizonY;
    // Five frames make up one cycle, giving phases 0, 0.2, 0.4, 0.6 and 0.8. Sines that take 2 *
    // pi * phase would be back at their start at frame 5.
    double phase = frame / 5.0;
    // Starts 2 units above the horizon so that the water slightly overlaps the line where the
    // ground layer meets it.
    s.rect(0, yh - 2, W, H - yh + 2, 0,
           s.linear(0, yh, 0, H,
                    {{0, k.waterFar}, {0.35, Svg::mix(k.waterFar, k.waterNear, 0.55)}, {1, k.waterNear}}));
    // The far shore mirrored in the water: a dark band that wavers.
    std::string d = "M0," + Svg::n(yh);
    // Sets 25 points from edge to edge. The depth swings between 33 and 77 below the horizon, and
    // the fill has faded out completely at 80, so the wavy edge stays soft.
    for (int i = 0; i <= 24; ++i) {
        double x = W * i / 24.0;
        double y = yh + 55 + 14 * std::sin(i * 1.7 + 2 * M_PI * phase) + 8 * std::sin(i * 0.6 + id);
        d += " L" + Svg::n(x) + "," + Svg::n(y);
    }
    d += " L" + Svg::n(W) + "," + Svg::n(yh) + " Z";
    s.path(d, s.linear(0, yh, 0, yh + 80, {{0, k.reflection, 0.55}, {1, k.reflection, 0}}));
    // Ripple highlights in perspective rows: they drift right by a fifth of their spacing per frame and
    // pulse in brightness, so frame 4 leads back into frame 0.
    const int rows = 26;
    for (int j = 0; j < rows; ++j) {
        double t = (j + 0.5) / rows;
        // The power packs the rows together near the horizon: halfway through them, at t = 0.5, a
        // row has covered only about 31% of the depth. Length and thickness grow with t to match,
        // giving 101 by 5.5 there.
        double y = yh + 20 + (H - yh - 20) * std::pow(t, 1.7);
        double len = 26 + 150 * t, thick = 2 + 7 * t, period = len * rng.range(2.2, 3.4);
        double shift = rng.range(0, period) + phase * period * (j % 2 ? 1 : -1) * 0.6;
        double pulse0 = rng.range(0, 1);
        // The remainder is smaller than one period either way, so the first dash starts at or left
        // of 0 and the row has no gap at the left edge.
        for (double x = -period + std::fmod(shift, period); x < W + period; x += period) {
            // The x term delays the pulse along the row, so a wave of brightness spans seven
            // dashes and they do not all blink together.
            double p = 0.5 + 0.5 * std::sin(2 * M_PI * (phase + pulse0 + x / (period * 7.0)));
            // At full pulse the opacity falls from about 0.47 in the farthest rows to about 0.26
            // in the nearest, which keeps the large front dashes subtle.
            double op = (0.12 + 0.35 * p) * (0.55 + 0.45 * (1 - t));
            s.rect(x, y - thick / 2, len, thick, thick / 2, k.highlight, "", 0,
                   "opacity=\"" + Svg::n(op) + "\"");
        }
        // A darker trough line under every other row gives the surface some body.
        if (j % 2 == 0)
            s.rect(0, y + thick * 1.5, W, thick * 0.8, 0, Svg::shade(k.waterNear, -0.3), "", 0,
                   "opacity=\"0.08\"");
    }
    // Sun glitter on the water below the sun.
    Rng sunRng(static_cast<uint64_t>(id) * 977 + 13);
    // Must use the same range as the sun in drawGround, otherwise the glitter no longer lies
    // beneath it.
    double sx = sunRng.range(0.2, 0.8) * W;
    for (int i = 0; i < 18; ++i) {
        // The streaks widen and scatter more with distance from the horizon; 300 below it their
        // width is doubled.
        double y = yh + 30 + rng.range(0, 360), w = rng.range(20, 70) * (1 + (y - yh) / 300);
        double x = sx + rng.range(-90, 90) * (1 + (y - yh) / 250);
        double p = 0.5 + 0.5 * std::sin(2 * M_PI * (phase + i * 0.37));
        s.rect(x - w / 2, y, w, 4 + (y - yh) / 90, 3, k.sun, "", 0,
               "opacity=\"" + Svg::n(0.25 + 0.5 * p) + "\"");
    }
}

}  // namespace

std::string LocationPainter::ground(const TsvTable& t, size_t row, int id) {
    Svg s(W, H);
    drawGround(s, look(t, row), id);
    return s.str();
}

std::string LocationPainter::water(const TsvTable& t, size_t row, int id, int frame) {
    Svg s(W, H);
    drawWater(s, look(t, row), id, frame);
    return s.str();
}

// Appends the ground and five water frames to `out`, keeping whatever it already holds. For an
// unknown id it sets `error` and adds nothing.
bool LocationPainter::paint(const TsvTable& table, int id, std::vector<FrameSource>& out,
                            std::string& error) {
    size_t row = rowOf(table, id);
    if (row == static_cast<size_t>(-1)) {
        error = "locations.tsv has no row for location " + std::to_string(id);
        return false;
    }
    out.push_back({"ground.png", ground(table, row, id), false, true});
    // The count must match the divisor of 5 in drawWater, which spreads the animation cycle over
    // these frames.
    for (int f = 0; f < 5; ++f)
        out.push_back({"water_" + std::to_string(f) + ".png", water(table, row, id, f), false, true});
    return true;
}

// Shows the whole location in a w by h picture, using the first water frame. An unknown id gives a
// blank picture of that size and reports no error.
std::string LocationPainter::scene(const TsvTable& table, int id, double w, double h) {
    size_t row = rowOf(table, id);
    Svg s(w, h);
    if (row == static_cast<size_t>(-1))
        return s.str();
    Look k = look(table, row);
    // The larger ratio fills the target completely and lets the other direction overflow evenly.
    // With ratios 0.5 and 0.25 the scale is 0.5, the drawing is twice as tall as h, and it is
    // moved up by h / 2.
    double sc = std::max(w / W, h / H);
    s.group("transform=\"translate(" + Svg::n((w - W * sc) / 2) + "," + Svg::n((h - H * sc) / 2) +
            ") scale(" + Svg::n(sc) + ")\"");
    drawWater(s, k, id, 0);
    drawGround(s, k, id);
    s.end();
    return s.str();
}

// Makes a round badge of the location. As in scene(), an unknown id gives a blank picture.
std::string LocationPainter::icon(const TsvTable& table, int id, double size) {
    size_t row = rowOf(table, id);
    Svg s(size, size);
    if (row == static_cast<size_t>(-1))
        return s.str();
    Look k = look(table, row);
    // The margin of 6 leaves room for the two rings, the outer of which reaches r + 4.5.
    double r = size / 2 - 6;
    std::string c = s.clip("<circle cx=\"" + Svg::n(size / 2) + "\" cy=\"" + Svg::n(size / 2) + "\" r=\"" +
                           Svg::n(r) + "\"/>");
    // Show the band around the horizon, where each place differs most.
    double view = 900, sc = size / view;
    // The clip sits on an outer group without a transform, so its circle is measured in icon units
    // and not in scaled scene units.
    s.group("clip-path=\"" + c + "\"");
    // The shift is applied before the scale, so it is in scene units. It centres the view sideways
    // and puts the horizon 55% of the way down: for size 180 the scale is 0.2 and the horizon
    // lands at 99.
    s.group("transform=\"scale(" + Svg::n(sc) + ") translate(" + Svg::n(-(W - view) / 2) + "," +
            Svg::n(-(k.horizonY - view * 0.55)) + ")\"");
    drawWater(s, k, id, 0);
    drawGround(s, k, id);
    s.end();
    s.end();
    // Drawn after both groups are closed, so the rings are neither clipped nor scaled.
    s.circle(size / 2, size / 2, r, "", "#ffffff", 8);
    s.circle(size / 2, size / 2, r + 3, "", "#2b4a63", 3, "opacity=\"0.6\"");
    return s.str();
}

}  // namespace art
