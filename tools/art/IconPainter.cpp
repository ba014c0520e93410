/*
 * Draws named icons into an SVG picture from a table of small drawing functions. A request is
 * looked up by name, and the function found draws in a fixed box while a surrounding group moves
 * and scales that box into place. The functions get a main colour and derive darker and lighter
 * tones from it; some details, and a few whole icons, have fixed colours. Shapes are painted in
 * call order, so later ones cover earlier ones, and several icons rely on that to hide seams.
 */
#include "tools/art/IconPainter.h"

#include <cmath>
#include <functional>
#include <map>

namespace art {

namespace {

std::string P(double x, double y) {
    return Svg::n(x) + "," + Svg::n(y);
}

// Every icon is drawn in a 100 x 100 box and placed with a transform.
using Draw = std::function<void(Svg&, const std::string&)>;

// Places points * 2 corners at equal angles, alternating between the tip radius r1 and the notch
// radius r2. SVG's y axis points down, so starting at -90 degrees puts the first tip at the top.
// Five points give a step of 36 degrees; four points with a small r2 give the sparkle.
std::string star(double cx, double cy, double r1, double r2, int points = 5) {
    std::string d;
    for (int i = 0; i < points * 2; ++i) {
        double a = -M_PI / 2 + i * M_PI / points, r = i % 2 ? r2 : r1;
        d += (i ? " L" : "M") + P(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return d + " Z";
}

// The dark disc, lowered by a tenth of the radius, shows below the face as the coin's thickness,
// so the drawing reaches 1.1 r below cy. With cy 48 and r 40 it ends at 92, still inside the box.
void coin(Svg& s, double cx, double cy, double r, const std::string& base) {
    std::string dark = Svg::shade(base, -0.35), light = Svg::shade(base, 0.45);
    s.circle(cx, cy + r * 0.1, r, dark);
    // The gradient's centre sits up and to the left of the coin's, which puts the highlight there.
    s.circle(cx, cy, r, s.radial(cx - r * 0.3, cy - r * 0.3, r * 1.3, {{0, light}, {0.6, base}, {1, dark}}));
    s.circle(cx, cy, r * 0.72, "", dark, r * 0.08, "opacity=\"0.6\"");
    s.path(star(cx, cy, r * 0.42, r * 0.18), light, dark, r * 0.04);
}

// The nose lies at cx - k * len / 2, so k = 1 faces left and k = -1 mirrors each x offset, the eye
// included. h is the height of the curve's control points, not of the body: a quadratic curve
// stays below its control point, here at about 0.54 h. For len 86, h is about 36 and the back
// rises about 19.5 above the middle.
void fishShape(Svg& s, double cx, double cy, double len, const std::string& c, bool right = false) {
    double k = right ? -1 : 1, h = len * 0.42;
    std::string d = "M" + P(cx - k * len * 0.5, cy) + " Q" + P(cx - k * len * 0.15, cy - h) + " " +
                    P(cx + k * len * 0.25, cy - h * 0.15) + " L" + P(cx + k * len * 0.5, cy - h * 0.5) +
                    " L" + P(cx + k * len * 0.42, cy) + " L" + P(cx + k * len * 0.5, cy + h * 0.5) + " L" +
                    P(cx + k * len * 0.25, cy + h * 0.15) + " Q" + P(cx - k * len * 0.15, cy + h) + " " +
                    P(cx - k * len * 0.5, cy) + " Z";
    s.path(d, c);
    s.circle(cx - k * len * 0.3, cy - h * 0.12, len * 0.05, "#1b2a3a");
}

// Built once, on the first call, and kept until the program ends, so the returned reference stays
// valid. The names are the keys callers pass to draw, and the map holds one entry per name.
const std::map<std::string, Draw>& table() {
    static const std::map<std::string, Draw> icons{
        {"check",
         [](Svg& s, const std::string& c) {
             // The shadow comes first, wider than the mark and 4 units lower, so that a soft edge
             // remains visible around and below it.
             s.path("M18,52 L40,74 L84,26", "", Svg::shade(c, -0.5), 22,
                    "opacity=\"0.35\" transform=\"translate(0,4)\"");
             s.path("M18,52 L40,74 L84,26", "", c, 18);
         }},
        {"cross",
         [](Svg& s, const std::string& c) {
             // Both bars are one path, so the half-transparent shadow does not get darker where
             // they cross.
             s.path("M24,24 L76,76 M76,24 L24,76", "", Svg::shade(c, -0.5), 20,
                    "opacity=\"0.3\" transform=\"translate(0,4)\"");
             s.path("M24,24 L76,76 M76,24 L24,76", "", c, 16);
         }},
        {"arrow_left", [](Svg& s, const std::string& c) { s.path("M64,14 L26,50 L64,86", "", c, 18); }},
        {"arrow_right", [](Svg& s, const std::string& c) { s.path("M36,14 L74,50 L36,86", "", c, 18); }},
        {"back",
         [](Svg& s, const std::string& c) {
             s.path("M40,22 L16,46 L40,70 M18,46 L62,46 Q86,46 86,66 Q86,84 64,84 L48,84", "", c, 14);
         }},
        {"gear",
         [](Svg& s, const std::string& c) {
             std::string d;
             for (int i = 0; i < 8; ++i) {
                 // Eight teeth, 45 degrees apart. The half-angle shrinks from 0.22 at radius 30 to
                 // 0.16 at radius 44, giving half-widths of about 6.6 and 7, so the sides run
                 // nearly parallel.
                 double a = i * M_PI / 4;
                 d += "M" + P(50 + 30 * std::cos(a - 0.22), 50 + 30 * std::sin(a - 0.22)) + " L" +
                      P(50 + 44 * std::cos(a - 0.16), 50 + 44 * std::sin(a - 0.16)) + " L" +
                      P(50 + 44 * std::cos(a + 0.16), 50 + 44 * std::sin(a + 0.16)) + " L" +
                      P(50 + 30 * std::cos(a + 0.22), 50 + 30 * std::sin(a + 0.22)) + " Z ";
             }
             s.path(d, c);
             // Radius 32 covers the tooth roots at radius 30, which leaves no gap between teeth
             // and wheel. The hub is a darker disc, not a real hole.
             s.circle(50, 50, 32, c);
             s.circle(50, 50, 13, Svg::shade(c, -0.55));
         }},
        {"hat",
         [](Svg& s, const std::string& c) {
             s.ellipse(50, 70, 46, 14, Svg::shade(c, -0.25));
             s.path("M22,68 Q24,26 50,24 Q76,26 78,68 Z", c);
             s.rect(24, 56, 52, 9, 3, "#c0392b");
             s.path("M70,40 q12,-6 10,-22 q-8,8 -12,14 Z", "#e8c14a");
         }},
        {"scroll",
         [](Svg& s, const std::string& c) {
             s.rect(22, 16, 56, 70, 6, c, Svg::shade(c, -0.4), 4);
             s.rect(16, 10, 68, 12, 6, Svg::shade(c, -0.15), Svg::shade(c, -0.4), 4);
             s.rect(16, 80, 68, 12, 6, Svg::shade(c, -0.15), Svg::shade(c, -0.4), 4);
             // Lines of writing 12 units apart, the last one shorter like the end of a paragraph.
             // It ends at 73, above the lower roller that starts at 80.
             for (int i = 0; i < 4; ++i)
                 s.rect(32, 32 + i * 12, i == 3 ? 22 : 36, 5, 2.5, Svg::shade(c, -0.45));
         }},
        {"info",
         [](Svg& s, const std::string& c) {
             s.circle(50, 24, 9, c);
             s.path("M36,42 L56,42 L56,78 L64,78 L64,86 L36,86 L36,78 L44,78 L44,50 L36,50 Z", c);
         }},
        {"trophy",
         [](Svg& s, const std::string& c) {
             s.path("M28,14 L72,14 L70,44 Q66,62 50,64 Q34,62 30,44 Z", c, Svg::shade(c, -0.4), 3);
             s.path("M28,22 Q10,22 14,38 Q18,50 32,50", "", c, 6);
             s.path("M72,22 Q90,22 86,38 Q82,50 68,50", "", c, 6);
             // The stem starts at 62, two units above the bottom of the cup at 64, so the parts
             // overlap instead of leaving a slit.
             s.rect(44, 62, 12, 14, 0, Svg::shade(c, -0.2));
             s.rect(30, 76, 40, 12, 4, Svg::shade(c, -0.2));
             s.path(star(50, 36, 12, 5), Svg::shade(c, 0.5));
         }},
        {"bars",
         [](Svg& s, const std::string& c) {
             // Each y plus its height makes 86, the common base line; changing one bar's height
             // means moving its y as well.
             s.rect(14, 50, 20, 36, 4, c);
             s.rect(40, 22, 20, 64, 4, c);
             s.rect(66, 38, 20, 48, 4, c);
         }},
        {"gamepad",
         [](Svg& s, const std::string& c) {
             s.path(
                 "M24,30 L76,30 Q94,30 94,56 Q94,80 80,80 Q72,80 66,66 L34,66 Q28,80 20,80 Q6,80 6,56 Q6,30 "
                 "24,30 Z",
                 c);
             // This bar and the next share the centre 30,47, which makes them a cross-shaped pad.
             s.rect(20, 44, 20, 6, 2, Svg::shade(c, -0.5));
             s.rect(27, 37, 6, 20, 2, Svg::shade(c, -0.5));
             s.circle(68, 42, 5, "#e74c3c");
             s.circle(78, 52, 5, "#3498db");
         }},
        {"coin_gold", [](Svg& s, const std::string&) { coin(s, 50, 48, 40, "#f2b824"); }},
        {"coin_silver", [](Svg& s, const std::string&) { coin(s, 50, 48, 40, "#b8c4cf"); }},
        {"gift",
         [](Svg& s, const std::string& c) {
             s.rect(14, 44, 72, 44, 6, c, Svg::shade(c, -0.35), 3);
             s.rect(10, 32, 80, 16, 5, Svg::shade(c, 0.15), Svg::shade(c, -0.35), 3);
             s.rect(44, 32, 12, 56, 0, "#f6d04d");
             // Both loops of the bow start and end at 50,32, the top of the ribbon, whose middle
             // is also at x = 50.
             s.path("M50,32 Q30,6 22,22 Q18,32 50,32 Q70,6 78,22 Q82,32 50,32 Z", "#f6d04d", "#c99a1a", 3);
         }},
        {"star",
         [](Svg& s, const std::string& c) {
             s.path(star(50, 52, 46, 20), c, Svg::shade(c, -0.35), 4);
             s.path(star(46, 46, 16, 7), Svg::shade(c, 0.5), "", 0, "opacity=\"0.7\"");
         }},
        {"play",
         [](Svg& s, const std::string& c) {
             s.circle(50, 50, 44, c);
             s.path("M40,28 L72,50 L40,72 Z", "#ffffff");
         }},
        {"video_gold",
         [](Svg& s, const std::string&) {
             s.rect(8, 18, 70, 52, 10, "#2f7fd1", "#1b4f86", 4);
             s.path("M34,30 L56,44 L34,58 Z", "#ffffff");
             // The coin is drawn last to overlap the screen's corner; it reaches 94 to the right
             // and 92 down, so it stays in the box.
             coin(s, 74, 70, 20, "#f2b824");
         }},
        {"chest",
         [](Svg& s, const std::string& c) {
             s.rect(12, 44, 76, 42, 6, c, Svg::shade(c, -0.45), 4);
             s.path("M12,46 Q12,18 50,18 Q88,18 88,46 Z", Svg::shade(c, 0.12), Svg::shade(c, -0.45), 4);
             // This band runs from 42 to 50 and hides the seam where the lid, ending at 46, meets
             // the box, starting at 44.
             s.rect(10, 42, 80, 8, 2, "#e0b33a");
             s.rect(42, 40, 16, 20, 3, "#e0b33a", "#9a7414", 3);
             // The straps are mirror images about x = 50 and end at 86, level with the bottom of
             // the box.
             s.rect(24, 18, 8, 68, 0, "#e0b33a", "", 0, "opacity=\"0.8\"");
             s.rect(68, 18, 8, 68, 0, "#e0b33a", "", 0, "opacity=\"0.8\"");
         }},
        {"chest_open",
         [](Svg& s, const std::string& c) {
             // Painted from back to front: glow, lid, heap of coins, then the box. The glow must
             // come first or it would wash over the lid.
             s.circle(50, 40, 40, s.radial(50, 40, 40, {{0, "#fff6b0", 0.9}, {1, "#fff6b0", 0}}));
             s.path("M12,30 L88,30 L84,8 L16,8 Z", Svg::shade(c, 0.12), Svg::shade(c, -0.45), 4);
             s.ellipse(50, 46, 36, 10, "#f6c830");
             // Coins stand at x = 26, 38, 50, 62 and 74, every second one 6 units higher. The
             // lower ones reach down to 51, and the box drawn next covers them from 48 on, so they
             // seem to lie inside.
             for (int i = 0; i < 5; ++i)
                 s.circle(26 + i * 12, 44 - (i % 2) * 6, 7, "#f8d448", "#b98a10", 2);
             s.rect(12, 48, 76, 40, 6, c, Svg::shade(c, -0.45), 4);
             s.rect(10, 46, 80, 8, 2, "#e0b33a");
             s.rect(42, 50, 16, 16, 3, "#e0b33a", "#9a7414", 3);
         }},
        {"fish", [](Svg& s, const std::string& c) { fishShape(s, 50, 50, 86, c); }},
        {"fishes",
         [](Svg& s, const std::string& c) {
             // The three fish get slightly different tones so that they stay apart where they come
             // close: the first spans x from 11 to 61, the second from 41 to 91.
             fishShape(s, 36, 30, 50, c);
             fishShape(s, 66, 54, 50, Svg::shade(c, -0.12));
             fishShape(s, 34, 76, 50, Svg::shade(c, 0.12));
         }},
        {"small_fish", [](Svg& s, const std::string& c) { fishShape(s, 50, 54, 52, c); }},
        {"big_fish",
         [](Svg& s, const std::string& c) {
             // A length of 96 nearly fills the box, against 52 for the small fish; the size
             // difference is therefore part of the drawing and not of the size passed to draw.
             fishShape(s, 50, 50, 96, c);
             s.path("M14,14 L26,14 M20,8 L20,20 M80,80 L92,80 M86,74 L86,86", "", "#ffe27a", 4);
         }},
        {"crystal",
         [](Svg& s, const std::string& c) {
             s.path("M30,14 L70,14 L90,38 L50,90 L10,38 Z", c, Svg::shade(c, -0.45), 3);
             // The facet lines reuse corners of the outline above, and the highlight below uses
             // them too, so a moved corner must be changed in each of the three paths.
             s.path("M10,38 L90,38 M30,14 L40,38 L50,90 L60,38 L70,14", "", Svg::shade(c, -0.3), 2.5);
             s.path("M30,14 L40,38 L10,38 Z", Svg::shade(c, 0.45), "", 0, "opacity=\"0.8\"");
         }},
        {"question",
         [](Svg& s, const std::string& c) {
             s.path("M30,36 Q30,12 52,12 Q74,12 74,32 Q74,46 58,52 Q52,55 52,64", "", c, 14);
             s.circle(52, 82, 8, c);
         }},
        {"exclamation",
         [](Svg& s, const std::string& c) {
             s.path("M50,14 L50,60", "", c, 16);
             s.circle(50, 82, 9, c);
         }},
        {"magnifier",
         [](Svg& s, const std::string& c) {
             // The opacity applies to the fill alone: the glass lets the background through while
             // the rim stays solid.
             s.circle(42, 42, 26, "#bfe9ff", c, 9, "fill-opacity=\"0.55\"");
             // The handle begins at 62,62, inside the rim, whose stroke reaches to about 63.6 on
             // the diagonal, so the two join.
             s.path("M62,62 L86,86", "", c, 14);
             s.path("M30,36 Q34,26 44,24", "", "#ffffff", 5);
         }},
        {"battery",
         [](Svg& s, const std::string& c) {
             s.rect(8, 28, 76, 44, 8, "", c, 7);
             s.rect(86, 40, 8, 20, 3, c);
             // The charge is a fixed picture, not a level: it leaves 4.5 units to the inner edge
             // of the frame at both ends.
             s.rect(16, 36, 60, 28, 4, "#5fd068");
         }},
        {"bolt",
         [](Svg& s, const std::string& c) {
             s.path("M58,6 L22,56 L46,56 L38,94 L78,40 L54,40 Z", c, Svg::shade(c, -0.45), 3);
         }},
        {"shield",
         [](Svg& s, const std::string& c) {
             s.path("M50,8 L86,22 Q86,70 50,92 Q14,70 14,22 Z", c, Svg::shade(c, -0.4), 4);
             s.path("M32,50 L46,64 L70,36", "", "#ffffff", 9);
         }},
        {"calendar",
         [](Svg& s, const std::string& c) {
             s.rect(12, 18, 76, 70, 8, "#ffffff", Svg::shade(c, -0.3), 4);
             s.rect(12, 18, 76, 20, 8, c);
             // Columns start at 22, 42 and 62, rows at 46, 59 and 72. The last cell ends at 76,81,
             // inside the page, which ends at 88,88.
             for (int i = 0; i < 3; ++i)
                 for (int j = 0; j < 3; ++j)
                     s.rect(22 + i * 20, 46 + j * 13, 14, 9, 2, Svg::shade(c, -0.1));
         }},
        {"phone_up",
         [](Svg& s, const std::string& c) {
             // The phone sits low to leave room for the arrow above it; the next icon moves it up
             // by 18 and puts the arrow below.
             s.rect(34, 30, 32, 58, 6, c, Svg::shade(c, -0.5), 3);
             s.path("M50,24 L50,6 M40,14 L50,4 L60,14", "", "#ffe27a", 6);
         }},
        {"phone_down",
         [](Svg& s, const std::string& c) {
             s.rect(34, 12, 32, 58, 6, c, Svg::shade(c, -0.5), 3);
             s.path("M50,76 L50,94 M40,86 L50,96 L60,86", "", "#ffe27a", 6);
         }},
        {"shell",
         [](Svg& s, const std::string& c) {
             s.path("M50,88 L14,44 Q20,12 50,10 Q80,12 86,44 Z", c, Svg::shade(c, -0.4), 3);
             // Five ribs fan out from one point, with their upper ends 16 units apart from x = 18
             // to 82.
             for (int i = -2; i <= 2; ++i)
                 s.path("M50,86 L" + P(50 + i * 16, 16), "", Svg::shade(c, -0.3), 3);
         }},
        {"book",
         [](Svg& s, const std::string& c) {
             s.path("M50,22 Q30,12 10,16 L10,82 Q30,78 50,88 Q70,78 90,82 L90,16 Q70,12 50,22 Z", "#ffffff",
                    Svg::shade(c, -0.4), 4);
             // The spine joins the two points where the outline's pages meet, 50,22 and 50,88.
             s.path("M50,22 L50,88", "", Svg::shade(c, -0.4), 3);
             s.path("M18,30 Q32,28 44,34 M18,44 Q32,42 44,48 M56,34 Q68,28 82,30 M56,48 Q68,42 82,44", "", c,
                    4);
         }},
        {"lock",
         [](Svg& s, const std::string& c) {
             s.path("M30,46 L30,30 Q30,10 50,10 Q70,10 70,30 L70,46", "", c, 10);
             // The body starts at 44 and covers the ends of the shackle at 46, so it has to be
             // drawn after it.
             s.rect(20, 44, 60, 46, 8, c);
             s.circle(50, 62, 7, Svg::shade(c, -0.5));
         }},
        {"sparkle", [](Svg& s, const std::string& c) { s.path(star(50, 50, 46, 10, 4), c); }},
        {"hook",
         [](Svg& s, const std::string& c) {
             s.path("M58,8 L58,62 Q58,86 38,86 Q20,86 20,66 L20,56", "", c, 8);
             s.path("M20,56 L12,68 M20,56 L28,66", "", c, 6);
             s.circle(58, 10, 6, "", c, 4);
         }},
        {"map",
         [](Svg& s, const std::string& c) {
             s.path("M8,20 L34,10 L66,20 L92,10 L92,80 L66,90 L34,80 L8,90 Z", c, Svg::shade(c, -0.4), 3);
             // The folds join outline corners at x = 34 and x = 66, where the edge changes
             // direction.
             s.path("M34,10 L34,80 M66,20 L66,90", "", Svg::shade(c, -0.25), 3);
             s.path("M20,70 Q36,50 52,58 Q68,66 78,34", "", "#c0392b", 4, "stroke-dasharray=\"6 6\"");
             // The cross is centred on 78,34, the end of the dashed route; moving one means moving
             // the other.
             s.path("M72,28 L84,40 M84,28 L72,40", "", "#c0392b", 5);
         }},
    };
    return icons;
}

}  // namespace

bool IconPainter::draw(Svg& s, const std::string& name, double cx, double cy, double size,
                       const std::string& colour) {
    // The lookup comes before any output, so an unknown name returns false and leaves the picture
    // unchanged.
    auto it = table().find(name);
    if (it == table().end())
        return false;
    double k = size / 100.0;
    // SVG applies the rightmost transform first, so the box is scaled and then moved in the
    // picture's own units. With size 50 at 200,100 this is a shift to 175,75 and a scale of 0.5,
    // which puts the box centre 50,50 at 200,100. Line widths shrink by the same factor.
    s.group("transform=\"translate(" + Svg::n(cx - size / 2) + "," + Svg::n(cy - size / 2) + ") scale(" +
            Svg::n(k) + ")\"");
    it->second(s, colour);
    // Closes the group; without it the transform would also apply to whatever is drawn next.
    s.end();
    return true;
}

}  // namespace art
