/*
 * Draws a picture for a kind of item and an id and returns it as SVG text. `paint` lowers the
 * description, picks the painter function by kind and returns the finished document. The painters
 * search that text for words that decide colour and form, and fall back on values computed from
 * the id when no word matches. Where a picture needs scattered details, a generator seeded from
 * the id supplies them. The painters share no changing state, but within each one the order of
 * calls matters, because later shapes cover earlier ones.
 */
#include "tools/art/TacklePainter.h"

#include <cmath>
#include <vector>

#include "tools/art/FloatPainter.h"
#include "tools/art/IconPainter.h"
#include "tools/art/LocationPainter.h"
#include "tools/art/Rng.h"
#include "tools/art/Svg.h"

namespace art {

namespace {

// Side of the square icon canvas. The painters below use literal coordinates, so their drawings do
// not follow a change of this value.
constexpr double S = TacklePainter::kIcon;
std::string P(double x, double y) {
    return Svg::n(x) + "," + Svg::n(y);
}
// Neighbouring ids lie 47 degrees apart, so they differ clearly: id 1 gives 247, id 2 gives 294.
// As 47 and 360 share no factor, a hue returns only after 360 ids.
std::string hue(int id, double s = 0.65, double l = 0.5) {
    return Svg::hsl(id * 47.0 + 200, s, l);
}

// A plain substring search, so "worm" is also found in "bloodworm". The words are in lower case,
// and the text must be too.
bool has(const std::string& text, const std::vector<const char*>& words) {
    for (const char* w : words)
        if (text.find(w) != std::string::npos)
            return true;
    return false;
}

// The first colour the description names, or `fallback`.
std::string colourWord(const std::string& d, const std::string& fallback) {
    static const std::pair<const char*, const char*> colours[] = {
        {"red", "#d2452f"},    {"orange", "#f08a24"}, {"yellow", "#f2c230"},  {"gold", "#e0b33a"},
        {"green", "#3f9a4a"},  {"blue", "#2f6fd1"},   {"navy", "#24407a"},    {"purple", "#7a3fc4"},
        {"pink", "#f07aa0"},   {"brown", "#8a5a30"},  {"black", "#2a2a2e"},   {"white", "#f4f2ec"},
        {"grey", "#8a949e"},   {"silver", "#c0c8d0"}, {"khaki", "#a89a6a"},   {"brass", "#c9a040"},
        {"bronze", "#b07a3a"}, {"copper", "#c07040"}, {"leather", "#8a5a34"}, {"clear", "#cfe8f0"}};
    // The word that stands first in the text wins, whatever its place in the table: "silver hook
    // with red bead" gives silver, found at 0, before red, found at 17.
    size_t best = std::string::npos;
    std::string colour = fallback;
    for (auto& [word, hex] : colours) {
        size_t at = d.find(word);
        if (at != std::string::npos && at < best) {
            best = at;
            colour = hex;
        }
    }
    return colour;
}

void rod(Svg& s, int id) {
    // The same body and ring colours the game tints the rod on the water with.
    static const char* bodies[] = {"#e8e8e8", "#8fd8d8", "#c9c97a", "#9a9a7a", "#7a9ae0"};
    static const char* rings[] = {"#e8e8e8", "#8fd8d8", "#e08fe0", "#e0e08f"};
    // Ids start at 1. The ring changes with each id and the body after every four, giving 20 pairs
    // before they repeat: id 7 takes body 6 / 4 = 1 and ring 6 % 4 = 2.
    std::string body = bodies[((id - 1) / 4) % 5], ring = rings[(id - 1) % 4];
    // The rod is drawn upright around x = 128 and turned as a whole, which brings its tip to the
    // upper left.
    s.group("transform=\"rotate(-45 128 128)\"");
    s.rect(
        122, 8, 12, 150, 6,
        s.linear(122, 0, 134, 0, {{0, Svg::shade(body, -0.35)}, {0.4, body}, {1, Svg::shade(body, -0.45)}}));
    // From id 17 on, the upper part is painted orange. This comes after the body but before the
    // rings, which stay visible on top.
    if (id >= 17)
        s.rect(123, 8, 10, 60, 5, "#ff7f00");
    for (int i = 0; i < 4; ++i)
        s.rect(118, 30 + i * 32, 20, 6, 3, ring, Svg::shade(ring, -0.5), 1.5);
    s.rect(114, 158, 28, 86, 12,
           s.linear(114, 0, 142, 0, {{0, "#8a5a30"}, {0.4, "#e2b27a"}, {1, "#7a4a26"}}));
    s.rect(116, 176, 24, 22, 3, "#3a424c");
    s.end();
    // Drawn after the group is closed, so these coordinates are not rotated.
    s.circle(150, 190, 26, s.radial(142, 182, 30, {{0, "#e9eef2"}, {1, "#6a7680"}}), "#2c343c", 4);
    s.circle(150, 190, 8, "#2c343c");
}

void reel(Svg& s, int id, const std::string& d) {
    std::string c = colourWord(d, hue(id, 0.5, 0.45));
    s.rect(70, 60, 30, 120, 10, "#3a424c");
    // The gradient's centre lies up and to the left of the disc's centre at (150, 130), which puts
    // the highlight there.
    s.circle(150, 130, 78,
             s.radial(128, 104, 100, {{0, Svg::shade(c, 0.45)}, {0.7, c}, {1, Svg::shade(c, -0.4)}}),
             "#1e252c", 6);
    s.circle(150, 130, 52, "", Svg::shade(c, 0.5), 6, "opacity=\"0.6\"");
    s.circle(150, 130, 20, "#e8eef2", "#1e252c", 4);
    // The crank runs from the hub to (214, 200); the knob follows so that it covers the end of the
    // arm.
    s.path("M150,130 L214,200", "", "#1e252c", 14);
    s.circle(214, 200, 18, "#f2b824", "#1e252c", 4);
    s.rect(40, 40, 90, 22, 10, "#5a6470");
}

void lineSpool(Svg& s, int id, const std::string& d) {
    std::string c = colourWord(d, hue(id, 0.75, 0.55));
    // The lower rim comes first so that the body hides its back half; the upper rim is drawn after
    // the body for the opposite reason.
    s.ellipse(128, 200, 90, 26, "#3a424c");
    s.rect(38, 70, 180, 130, 0, "#4a5560");
    s.rect(52, 78, 152, 114, 0,
           s.linear(52, 0, 204, 0,
                    {{0, Svg::shade(c, -0.35)}, {0.45, Svg::shade(c, 0.3)}, {1, Svg::shade(c, -0.4)}}));
    // Nine thin stripes suggest the windings. They start at y = 84 and the last ends at 183,
    // inside the coloured band that ends at 192.
    for (int i = 0; i < 9; ++i)
        s.rect(52, 84 + i * 12, 152, 3, 0, Svg::shade(c, -0.3), "", 0, "opacity=\"0.5\"");
    s.ellipse(128, 70, 90, 26, s.radial(128, 70, 90, {{0, "#9aa4ae"}, {1, "#5a6470"}}), "#2c343c", 4);
    s.ellipse(128, 70, 22, 8, "#2c343c");
    // The loose end starts at x = 204, the right edge of the band.
    s.path("M204,120 Q236,150 220,230", "", c, 4);
}

void hook(Svg& s, int id, const std::string& d) {
    // Four sizes in turn: ids 1 to 4 give 0.7, 0.8, 0.9 and 1.0, and id 5 starts again at 0.7.
    double k = 0.7 + 0.3 * ((id - 1) % 4) / 3.0;
    std::string metal = colourWord(d, id % 3 == 0 ? "#3a3a3a" : id % 3 == 1 ? "#c8d0d8" : "#d8b040");
    // SVG applies these from right to left: the centre moves to the origin, the hook is scaled and
    // then moved back, so it shrinks around the middle of the icon.
    s.group("transform=\"translate(128 128) scale(" + Svg::n(k) + ") translate(-128 -128)\"");
    // The same path is stroked twice. The dark stroke of 18 under the metal one of 12 leaves an
    // outline of 3 on each side, so both copies must change together.
    s.path("M150,30 L150,150 Q150,210 110,210 Q70,210 70,170 L70,150", "", Svg::shade(metal, -0.5), 18);
    s.path("M150,30 L150,150 Q150,210 110,210 Q70,210 70,170 L70,150", "", metal, 12);
    s.path("M70,150 L56,176 M70,150 L86,172", "", metal, 9);
    s.circle(150, 28, 13, "", metal, 8);
    s.path("M146,60 L146,140", "", "#ffffff", 3, "opacity=\"0.6\"");
    s.end();
}

// Maps the description to a case number of the switch in `bait`; the numbers in the table must
// match it.
int baitForm(const std::string& d, int id) {
    // The first row with a matching word wins, so the order is part of the rule: "bloodworm"
    // stands before "worm", and "corn groundbait" is drawn as corn because that row comes before
    // the one with "groundbait".
    static const std::pair<std::vector<const char*>, int> forms[] = {
        {{"bloodworm"}, 4},
        {{"lugworm", "worm"}, 0},
        {{"maggot", "larvae", "caddis"}, 1},
        {{"bread", "crumb"}, 2},
        {{"corn", "barley", "hemp", "pea", "seed", "pellet"}, 3},
        {{"boilie"}, 5},
        {{"grasshopper", "cricket"}, 6},
        {{"spoon"}, 8},
        {{"spinner"}, 9},
        {{"wobbler", "crankbait", "plug"}, 10},
        {{"jig", "twister", "soft plastic", "frog"}, 11},
        {{"minnow", "sandeel", "fish strip", "live bait", "fillet", "squid", "fish"}, 12},
        {{"shrimp", "crayfish", "crab", "prawn"}, 13},
        {{"fly", "flies", "feather"}, 14},
        {{"eggs", "roe"}, 15},
        {{"shoot", "reed", "fruit", "nut", "leaf"}, 16},
        {{"dough", "paste", "mash", "meat", "liver", "chum", "groundbait", "mix", "ball", "feed", "cloud",
          "plankton"},
         7},
        {{"scent", "spray", "oil", "attractant"}, 17}};
    for (auto& [words, form] : forms)
        if (has(d, words))
            return form;
    // Without a match the id picks one of the forms 0 to 7.
    return id % 8;
}

void bait(Svg& s, int id, const std::string& d) {
    // Seeded with the id so that the scattered details belong to the item. A draw added in front
    // of others shifts the values they receive.
    Rng rng(static_cast<uint64_t>(id));
    int form = baitForm(d, id);
    // Used by the forms that take a free colour; worms, bread, corn and some others keep fixed
    // colours of their own.
    std::string c = colourWord(d, hue(id, 0.6, 0.5));
    switch (form) {
        case 0: {  // worm
            // The wide dark stroke below the narrower light one leaves a rim of (34 - 22) / 2 = 6
            // on each side.
            s.path("M40,170 C60,90 110,210 140,130 C160,80 200,120 216,80", "", "#b8545a", 34);
            s.path("M40,170 C60,90 110,210 140,130 C160,80 200,120 216,80", "", "#e07a80", 22);
            for (int i = 0; i < 7; ++i)
                s.circle(60 + i * 24, 150 - (i % 2) * 20, 4, "#9a3a40");
            break;
        }
        case 1:  // maggots
            for (int i = 0; i < 6; ++i) {
                double x = rng.range(50, 200), y = rng.range(70, 190);
                // The rotation is given the ellipse's own centre, so it tilts in place instead of
                // swinging around the corner of the picture.
                s.ellipse(x, y, 30, 13, "#f4ecd0", "#b8a878", 3,
                          "transform=\"rotate(" + Svg::n(rng.range(-60, 60)) + " " + P(x, y) + ")\"");
            }
            break;
        case 2:  // bread
            s.path("M40,170 Q30,80 128,70 Q226,80 216,170 Z", "#d8963a", "#8a5a20", 5);
            s.rect(40, 150, 176, 40, 10, "#f6e6c0", "#8a5a20", 5);
            break;
        case 3:  // sweet corn
            // i % 4 is the column and i / 4 the row: four grains above and three below.
            for (int i = 0; i < 7; ++i)
                s.circle(70 + (i % 4) * 38, 100 + (i / 4) * 50, 22, "#f6c830", "#b98a10", 4);
            break;
        case 4:  // bloodworms
            for (int i = 0; i < 8; ++i)
                s.path("M" + P(60 + i * 18, 70) + " q30,60 -10,120", "", "#c0282a", 7);
            break;
        case 5:  // boilies
            // Passing id + i gives each ball its own hue, 47 degrees from the one before.
            for (int i = 0; i < 5; ++i)
                s.circle(70 + (i % 3) * 58, 110 + (i / 3) * 60, 30, hue(id + i, 0.7, 0.55), "#4a3a2a", 4);
            break;
        case 6:  // grasshopper
            s.ellipse(128, 140, 74, 26, "#6aa83a", "#3a6a1a", 4);
            s.path("M90,130 L40,80 L70,170 M160,130 L220,90 L190,180", "", "#4a8a2a", 8);
            s.circle(196, 132, 12, "#1a1a1a");
            break;
        case 8:  // spoon
            s.path("M128,30 Q200,90 150,200 Q128,230 106,200 Q56,90 128,30 Z",
                   s.linear(80, 0, 180, 0, {{0, "#c8d0d8"}, {0.5, "#ffffff"}, {1, "#8a949e"}}), "#4a5560", 5);
            // The coloured inlay is slightly transparent, so the metal gradient beneath shows
            // through.
            s.path("M128,70 Q160,110 140,180 Q128,196 116,180 Q96,110 128,70 Z", c, "", 0, "opacity=\"0.8\"");
            break;
        case 9:  // spinner
            // The wire goes first; blade, bead and body are then threaded over it.
            s.path("M50,128 L210,128", "", "#8a949e", 6);
            s.ellipse(100, 100, 44, 22, s.linear(60, 0, 140, 0, {{0, "#d8b040"}, {1, "#fff4b0"}}), "#6a5a20",
                      4, "transform=\"rotate(-25 100 100)\"");
            s.circle(150, 128, 14, "#d2452f", "#2c343c", 3);
            s.rect(166, 116, 40, 24, 12, c, "#2c343c", 4);
            break;
        case 10:  // wobbler
            s.path("M40,130 Q70,70 160,80 Q230,90 230,130 Q230,170 160,180 Q70,190 40,130 Z",
                   s.linear(0, 70, 0, 190, {{0, c}, {1, "#ffffff"}}), "#2c343c", 5);
            s.path("M40,130 L10,150 L40,150 Z", "#e8f4f8", "#2c343c", 3);
            s.circle(200, 120, 12, "#ffffff", "#2c343c", 3);
            s.circle(202, 120, 6, "#1a1a1a");
            s.path("M110,182 l0,26 M170,178 l0,26", "", "#4a5560", 5);
            break;
        case 11:  // soft jig
            // The head comes first and the body overlaps it: the head reaches x = 98, the body
            // starts at 90.
            s.circle(70, 128, 28, "#c0c8d0", "#2c343c", 4);
            s.path("M90,110 Q160,90 230,130 Q160,170 90,146 Z", c, "#2c343c", 4);
            s.path("M230,130 Q250,110 244,96 M230,130 Q250,150 244,164", "", c, 8);
            break;
        case 12: {  // bait fish
            // Falls back to the same grey that `colourWord` uses for silver, not to the hue of the
            // id.
            IconPainter::draw(s, "fish", 128, 128, 200, colourWord(d, "#c0c8d0"));
            break;
        }
        case 13:  // shrimp or crayfish
            s.path(
                "M60,90 Q150,40 200,110 Q210,170 150,190 Q120,196 110,176 Q170,160 160,120 Q130,90 70,110 Z",
                colourWord(d, "#f0907a"), "#8a3a2a", 4);
            for (int i = 0; i < 4; ++i)
                s.path("M" + P(120 + i * 18, 92 + i * 10) + " l-8,30", "", "#8a3a2a", 3);
            s.path("M60,92 Q30,60 20,40 M62,100 Q30,96 14,80", "", "#8a3a2a", 3);
            break;
        case 14:  // fly
            s.path("M128,60 L128,190 Q128,214 108,214", "", "#4a5560", 6);
            s.ellipse(128, 120, 20, 44, c, "#2c343c", 3);
            // Ten strokes, 36 degrees apart, end on an ellipse of 50 by 34 around (128, 96); i = 5
            // points straight left.
            for (int i = 0; i < 10; ++i) {
                double a = i * M_PI / 5;
                s.path("M128,96 l" + P(50 * std::cos(a), 34 * std::sin(a)), "", "#a07a4a", 4);
            }
            s.path("M128,110 Q80,40 100,30 Q130,60 128,110 Q176,40 156,30 Q126,60 128,110", "#e8f0f4",
                   "#8a949e", 3, "opacity=\"0.9\"");
            break;
        case 15:  // eggs in a jar
            // Using fill-opacity keeps the outline solid while the glass is see-through.
            s.rect(66, 70, 124, 150, 20, "#dff2fb", "#6a8a9a", 5, "fill-opacity=\"0.6\"");
            // Four columns and three rows; with radius 13 the eggs span x = 77 to 181, inside the
            // jar's 66 to 190.
            for (int i = 0; i < 12; ++i)
                s.circle(90 + (i % 4) * 26, 120 + (i / 4) * 30, 13, "#f08a24", "#b05a10", 2);
            s.rect(60, 56, 136, 22, 6, "#8a949e");
            break;
        case 16:  // greens and fruit
            // Each blade is drawn with its own base, bend and tip, and gets 0.06 lighter than the
            // one before.
            for (int i = 0; i < 5; ++i)
                s.path("M" + P(70 + i * 28, 220) + " Q" + P(60 + i * 30, 120) + " " + P(90 + i * 26, 40), "",
                       Svg::shade("#5aa84a", i * 0.06), 12);
            // Reeds, shoots and leaves share this form, so the fruit is added only when the text
            // names fruit or nuts.
            if (has(d, {"fruit", "nut"}))
                for (int i = 0; i < 3; ++i)
                    s.circle(90 + i * 40, 170 - (i % 2) * 20, 26, i % 2 ? "#7a3fc4" : "#f08a24", "#2c343c",
                             3);
            break;
        case 17:  // spray bottle
            s.rect(88, 90, 80, 140, 16, c, "#2c343c", 5);
            s.rect(104, 56, 48, 38, 6, "#3a424c");
            s.path("M152,66 L196,60", "", "#3a424c", 10);
            for (int i = 0; i < 5; ++i)
                s.circle(206 + i * 7, 52 + (i % 2) * 12, 4, "#9fd6ee");
            s.rect(100, 130, 56, 50, 8, "#ffffff", "", 0, "opacity=\"0.6\"");
            break;
        // Form 7 has no case of its own and is drawn here.
        default:  // a ball of groundbait or dough in a tub
            s.path("M50,120 L206,120 L190,214 L66,214 Z", Svg::shade(c, -0.2), "#2c343c", 5);
            s.ellipse(128, 120, 78, 20, Svg::shade(c, 0.2), "#2c343c", 5);
            // Asks for the colour again with another fallback: without a colour word the tub takes
            // the id's hue and the ball a dough tone; with one, both are based on the named
            // colour.
            s.circle(128, 100, 46, colourWord(d, "#c9a06a"), "#6a4a26", 4);
            // The corners of this range lie about 42.5 from the ball's centre, within its radius
            // of 46, so the crumbs stay centred on the ball.
            for (int i = 0; i < 8; ++i)
                s.circle(rng.range(96, 160), rng.range(72, 128), 4, "#6a4a26", "", 0, "opacity=\"0.5\"");
    }
}

// Returns 0 for a rowing boat, 1 for a rubber one, 2 for a motor boat and 3 for a jetty.
// `boatIcon` and `boatBig` both ask here, so the two pictures of one item agree.
int boatForm(const std::string& d, int id) {
    if (has(d, {"jetty", "pier", "platform"}))
        return 3;
    // Tested before the motor words, so a "rubber dinghy with outboard" remains a dinghy.
    if (has(d, {"inflatable", "dinghy", "rubber"}))
        return 1;
    if (has(d, {"motor", "cruiser", "cabin", "outboard", "skiff"}))
        return 2;
    if (has(d, {"rowing", "row"}))
        return 0;
    // An undescribed item becomes one of the three boats; a jetty has to be named.
    return id % 3;
}

void boatIcon(Svg& s, int id, const std::string& d) {
    std::string c = colourWord(d, hue(id, 0.55, 0.5));
    int form = boatForm(d, id);
    if (form == 3) {  // a jetty: planks on posts over the water
        s.path("M10,200 Q128,180 246,200", "", "#4aa3d8", 10, "opacity=\"0.6\"");
        // The posts come before the deck, which hides their upper ends.
        for (int i = 0; i < 4; ++i)
            s.rect(40 + i * 56, 130, 16, 90, 4, "#6a4a26");
        s.path("M20,120 L236,100 L236,136 L20,156 Z", "#b07a45", "#5a3a20", 5);
        // The lower edge of the deck rises by 20 over a length of 216, about 3.3 per step of 36,
        // so each seam starts on that edge.
        for (int i = 1; i < 6; ++i)
            s.path("M" + P(20 + i * 36, 156 - i * 3.3) + " l0,-36", "", "#5a3a20", 3);
        return;
    }
    s.path("M10,200 Q128,180 246,200", "", "#4aa3d8", 10, "opacity=\"0.6\"");
    if (form == 1) {  // rubber dinghy
        s.path("M30,150 Q30,190 80,192 L190,192 Q236,190 236,150 Z", Svg::shade(c, -0.2), "#2c343c", 5);
        s.rect(30, 126, 206, 40, 20, c, "#2c343c", 5);
    } else {  // rowing or motor boat
        // The hull covers the middle of the water line drawn before it.
        s.path("M20,130 L236,130 Q220,196 170,196 L70,196 Q34,190 20,130 Z",
               s.linear(0, 130, 0, 196, {{0, c}, {1, Svg::shade(c, -0.4)}}), "#2c343c", 5);
        s.rect(20, 124, 216, 12, 4, "#f4ecd8", "#2c343c", 3);
        // A motor boat gets an engine block at the stern and a cabin; a rowing boat gets two oars
        // instead.
        if (form == 2) {
            s.rect(214, 90, 26, 50, 6, "#3a424c");
            s.rect(90, 80, 70, 50, 8, "#dff2fb", "#2c343c", 4);
        } else {
            s.path("M70,120 L40,70 M180,120 L214,74", "", "#8a5a30", 7);
        }
    }
}

// The boat as the player sees it from the stern seat: the bow narrows away up the picture, with a seat
// plank and floor boards; its top edge is transparent so the water shows above it.
void boatBig(Svg& s, int id, const std::string& d) {
    // Positions on the right are written as W minus the left value, which keeps the picture
    // symmetrical; heights such as 130 or 300 are fixed.
    const double W = TacklePainter::kBoatW, H = TacklePainter::kBoatH;
    int form = boatForm(d, id);
    std::string c = colourWord(d, hue(id, 0.5, 0.45)), wood = id % 2 ? "#a86a3a" : "#8a5a34";
    if (form == 3) {
        // A jetty seen from its end: planks running out over the water, posts at the corners.
        s.path("M0," + Svg::n(H) + " L140,160 L" + P(W - 140, 160) + " L" + P(W, H) + " Z", "#7a5230");
        // Nine planks in perspective. Each takes the same fraction of the near edge, W wide, and
        // of the far edge, W - 280 wide and starting at 140, so the seams converge. The few pixels
        // left out between planks let the dark base show as gaps.
        for (int i = 0; i < 9; ++i) {
            double t0 = i / 9.0, t1 = (i + 1) / 9.0;
            auto xAt = [&](double t, double y) {
                return 140 * (1 - (y - 160) / (H - 160)) + t * (W - 280 * (1 - (y - 160) / (H - 160)));
            };
            (void)xAt;
            std::string plank = i % 2 ? "#c08a55" : "#b07a45";
            s.path("M" + P(W * t0, H) + " L" + P(140 + (W - 280) * t0 + 3, 162) + " L" +
                       P(140 + (W - 280) * t1 - 3, 162) + " L" + P(W * t1 - 4, H) + " Z",
                   s.linear(0, 160, 0, H, {{0, Svg::shade(plank, -0.15)}, {1, plank}}), "#5a3a20", 3);
        }
        // The posts stand in front of the planks, so they follow them. The caps below are centred
        // on the posts, at 130 and W - 130.
        s.rect(100, 120, 60, 120, 10, "#5a3a20");
        s.rect(W - 160, 120, 60, 120, 10, "#5a3a20");
        s.ellipse(130, 120, 30, 10, "#8a6a4a");
        s.ellipse(W - 130, 120, 30, 10, "#8a6a4a");
        return;
    }
    // A rubber boat has a grey inside instead of a wooden one; floor lines and seat follow, since
    // they are shaded from the same variable.
    if (form == 1)
        wood = "#6a7078";
    // Starts 20 outside the picture on both sides, so the hull fills the whole lower edge. A
    // quadratic curve reaches only halfway to its control point: with ends at 130 and the control
    // at 20, the bow peaks at y = 75 and the area above stays transparent.
    std::string hull = "M-20," + Svg::n(H) + " L" + P(140, 130) + " Q" + P(W / 2, 20) + " " +
                       P(W - 140, 130) + " L" + P(W + 20, H) + " Z";
    s.path(hull, s.linear(0, 0, 0, H, {{0, Svg::shade(c, 0.1)}, {1, Svg::shade(c, -0.35)}}), "#1e252c", 6);
    // The same outline moved inward; its bow peaks at (170 + 80) / 2 = 125, which leaves a rim of
    // hull visible.
    std::string inner = "M70," + Svg::n(H) + " L" + P(200, 170) + " Q" + P(W / 2, 80) + " " +
                        P(W - 200, 170) + " L" + P(W - 70, H) + " Z";
    s.path(inner, s.linear(0, 80, 0, H, {{0, Svg::shade(wood, -0.3)}, {1, wood}}));
    // Seven floor lines fan out toward the viewer: they are 34 apart at y = 110 and 110 apart at
    // the lower edge.
    for (int i = -3; i <= 3; ++i)
        s.path("M" + P(W / 2 + i * 110, H) + " L" + P(W / 2 + i * 34, 110), "", Svg::shade(wood, -0.4), 5,
               "opacity=\"0.6\"");
    // Gunwales catch the light.
    s.path("M-20," + Svg::n(H) + " L" + P(140, 130) + " Q" + P(W / 2, 20) + " " + P(W - 140, 130) + " L" +
               P(W + 20, H),
           "", "#f4ecd8", 18);
    // The same curve once more, as a thin dark line along the middle of the light band. It has to
    // follow the curve used in `hull` and in the band.
    s.path("M-20," + Svg::n(H) + " L" + P(140, 130) + " Q" + P(W / 2, 20) + " " + P(W - 140, 130) + " L" +
               P(W + 20, H),
           "", "#1e252c", 3);
    // The seat is drawn after the floor lines, so it interrupts them.
    s.rect(150, 300, W - 300, 56, 10,
           s.linear(0, 300, 0, 356, {{0, Svg::shade(wood, 0.25)}, {1, Svg::shade(wood, -0.2)}}), "#3a2616",
           4);
    // A motor boat gets a translucent panel ahead of the seat; the other two boats get a pair of
    // oars, mirrored around W / 2.
    if (form == 2)
        s.rect(W / 2 - 60, 150, 120, 90, 14, "#dff2fb", "#1e252c", 5, "opacity=\"0.85\"");
    else
        s.path("M" + P(220, 360) + " L" + P(80, 250) + " M" + P(W - 220, 360) + " L" + P(W - 80, 250), "",
               "#8a5a30", 16);
}

void echo(Svg& s, int id, const std::string& d) {
    std::string c = colourWord(d, hue(id, 0.35, 0.35));
    s.rect(40, 40, 176, 150, 22,
           s.linear(0, 40, 0, 190, {{0, Svg::shade(c, 0.25)}, {1, Svg::shade(c, -0.3)}}), "#1e252c", 5);
    s.rect(58, 58, 140, 100, 10, s.radial(128, 108, 90, {{0, "#1f6a5a"}, {1, "#0b2f2a"}}));
    // The bottom of the water on the display. T continues the curve by mirroring the last control
    // point, so the ground line has no kink at x = 130.
    s.path("M58,140 Q100,120 130,136 T198,128 L198,158 L58,158 Z", "#c99a4a", "", 0, "opacity=\"0.6\"");
    // One to three fish: id 5 shows 1 + 5 % 3 = 3, the middle one set 16 lower.
    for (int i = 0; i < 1 + id % 3; ++i)
        IconPainter::draw(s, "small_fish", 90 + i * 36, 96 + (i % 2) * 16, 30, "#9ff5d0");
    s.rect(110, 190, 36, 40, 6, "#3a424c");
    s.circle(184, 174, 8, "#ff5a3a");
}

void book(Svg& s, int id, const std::string& d) {
    std::string c = colourWord(d, hue(id, 0.55, 0.42));
    // The back cover, shifted by 6 to the right and down, has to come before the front cover that
    // hides most of it.
    s.rect(56, 30, 150, 200, 10, Svg::shade(c, -0.4));
    s.rect(50, 24, 150, 200, 10,
           s.linear(50, 0, 200, 0, {{0, Svg::shade(c, -0.2)}, {0.15, c}, {1, Svg::shade(c, 0.15)}}),
           "#1e252c", 4);
    s.rect(60, 24, 12, 200, 0, Svg::shade(c, -0.3));
    // A corner radius of half the side turns the square into a circle, centred at (135, 105),
    // where the icon is placed.
    s.rect(90, 60, 90, 90, 45, "#f4ecd8", Svg::shade(c, -0.4), 4);
    // Tested in this order, so a text with both "compass" and "hook" gets the map icon.
    IconPainter::draw(s,
                      has(d, {"compass"})         ? "map"
                      : has(d, {"float", "hook"}) ? "hook"
                                                  : "fish",
                      135, 105, 70, Svg::shade(c, -0.2));
    s.rect(200, 30, 10, 190, 3, "#f4ecd8");
}

void map(Svg& s, int id, const TsvTable& locations) {
    s.path("M14,44 L90,20 L166,44 L242,20 L242,212 L166,236 L90,212 L14,236 Z", "#f1dfb0", "#8a6a3a", 5);
    s.path("M90,20 L90,212 M166,44 L166,236", "", "#c8a870", 4);
    std::string water = "#7ec4e6";
    // An id without a row keeps the default water colour. The loop does not stop at a match, so
    // with duplicate ids the last row counts.
    for (size_t r = 0; r < locations.rows(); ++r)
        if (static_cast<int>(locations.number(r, "id")) == id)
            water = locations.get(r, "water_far", water);
    Rng rng(static_cast<uint64_t>(id) * 31);
    // The outline ends beside its start, not on it, because the two x values are drawn separately;
    // Z closes the gap with a line along y = 80.
    s.path("M" + P(60 + rng.range(0, 30), 80) + " Q" + P(150, 40 + rng.range(0, 40)) + " " + P(200, 110) +
               " Q" + P(210, 180) + " " + P(130, 190) + " Q" + P(50, 190) + " " +
               P(60 + rng.range(0, 30), 80) + " Z",
           water, "#3a7aa0", 4);
    s.path("M40,210 Q80,170 120,160 Q150,150 146,120", "", "#c0392b", 5, "stroke-dasharray=\"10 8\"");
    // The cross is centred at (146, 120), exactly where the dashed route ends.
    s.path("M134,108 L158,132 M158,108 L134,132", "", "#c0392b", 7);
}

// The icon comes first from the id and is then replaced if the description matches a row of words.
void collectionItem(Svg& s, int id, const std::string& d) {
    static const char* items[] = {"coin_gold", "shell", "crystal",     "chest",
                                  "star",      "hook",  "coin_silver", "book"};
    static const std::pair<std::vector<const char*>, const char*> words[] = {
        {{"coin", "nugget"}, "coin_gold"},
        {{"shell", "conch", "pearl", "fossil", "ammonite"}, "shell"},
        {{"crystal", "glass", "amber", "jade", "obsidian", "quartz", "bead", "flint"}, "crystal"},
        {{"tin", "box", "chest", "amphora", "lantern"}, "chest"},
        {{"starfish", "mask", "idol"}, "star"},
        {{"hook", "spoon", "rod", "float", "blade", "pick", "skate"}, "hook"},
        {{"reel", "compass", "bell", "bracelet"}, "coin_silver"},
        {{"book", "journal", "message", "bottle", "mitten", "pipe"}, "book"}};
    const char* item = items[(id - 1) % 8];
    // The first matching row wins: a "glass bottle" gets the crystal, because "glass" stands in an
    // earlier row than "bottle".
    for (auto& [w, icon] : words)
        if (has(d, w)) {
            item = icon;
            break;
        }
    std::string c = colourWord(d, Svg::hsl(id * 37.0, 0.6, 0.55));
    // The glow fades to zero opacity, so it has no visible edge.
    s.circle(128, 128, 110, s.radial(128, 110, 120, {{0, "#fff8e0", 0.9}, {1, "#fff8e0", 0}}));
    // Converted to std::string because comparing two const char pointers would compare addresses,
    // not text.
    bool coin = std::string(item) == "coin_gold" || std::string(item) == "coin_silver";
    IconPainter::draw(s, item, 128, 128, 190, coin ? "#ffffff" : c);
    // The icons chosen by id repeat after eight, so the sparkle helps tell id 9 from id 1.
    if (id > 8)
        IconPainter::draw(s, "sparkle", 200, 60, 50, "#fff3b0");
}

}  // namespace

std::string TacklePainter::paint(const std::string& kind, int id, const TsvTable& locations,
                                 const std::string& description) {
    std::string d = description;
    // The word tables are in lower case. The cast to unsigned char is needed because tolower is
    // undefined for negative values, which bytes of UTF-8 text can have.
    for (auto& ch : d)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // Handled first because it needs a canvas of its own size.
    if (kind == "boat_big") {
        Svg s(kBoatW, kBoatH);
        boatBig(s, id, d);
        return s.str();
    }
    // Wraps ids into 1 to kCount, so id kCount + 1 shows float 1 again.
    if (kind == "float")
        return FloatPainter::shopIcon((id - 1) % FloatPainter::kCount + 1, S);
    if (kind == "location")
        return LocationPainter::icon(locations, id, S);
    Svg s(S, S);
    // Lures share the painter for bait, with the id raised by 100 so that the fallbacks differ:
    // lure 1 gets form 101 % 8 = 5, bait 1 gets form 1. An unknown kind returns an empty string
    // instead of an empty document.
    if (kind == "rod")
        rod(s, id);
    else if (kind == "reel")
        reel(s, id, d);
    else if (kind == "line")
        lineSpool(s, id, d);
    else if (kind == "hook")
        hook(s, id, d);
    else if (kind == "bait")
        bait(s, id, d);
    else if (kind == "lure")
        bait(s, id + 100, d);
    else if (kind == "boat")
        boatIcon(s, id, d);
    else if (kind == "echo")
        echo(s, id, d);
    else if (kind == "book")
        book(s, id, d);
    else if (kind == "map")
        map(s, id, locations);
    else if (kind == "collection_item")
        collectionItem(s, id, d);
    else
        return "";
    return s.str();
}

}  // namespace art
