/*
 * Turns one table row into an SVG picture of a user interface piece. UiPainter::paint copies the
 * row's cells into a Look, finds the painter for its kind in the map from kinds(), lets it draw on
 * a canvas of the row's size and hands the finished SVG to the caller's FrameSource. Painters
 * stack shapes from back to front, so the order of the calls inside them decides what covers what.
 * They keep no state between pictures; pieces meant to be laid over or next to each other match
 * only because they repeat the same measurements.
 */
#include "tools/art/UiPainter.h"

#include <cmath>
#include <functional>
#include <map>

#include "tools/art/IconPainter.h"
#include "tools/art/Svg.h"

namespace art {

namespace {

// Joins a coordinate pair as "x,y", the form that SVG path data and rotate() accept.
std::string P(double x, double y) {
    return Svg::n(x) + "," + Svg::n(y);
}

// The cells of one row, as read by paint(). dayBox and bigChest build their own by position, so
// the field order matters. icon is not always an icon name: movie compares it with "up", dayBox
// picks a branch by it, and "-" means no icon for the buttons.
struct Look {
    std::string name, kind, c1, c2, icon;
    double w, h;
    int index;  // the number in the name's last part, for numbered kinds
};

// A glossy rounded body: rim, top-lit gradient and a highlight band.
void glossy(Svg& s, double x, double y, double w, double h, double r, const std::string& c) {
    // The dark body sits 4% lower than the face and reaches the full height, while the face stops
    // at 93%; the difference shows as a lip along the bottom. With h = 100 the face ends at 93 and
    // the lip runs from there to 100.
    s.rect(x, y + h * 0.04, w, h * 0.96, r, Svg::shade(c, -0.45));
    s.rect(x, y, w, h * 0.93, r,
           s.linear(0, y, 0, y + h, {{0, Svg::shade(c, 0.3)}, {0.5, c}, {1, Svg::shade(c, -0.2)}}));
    // The radius is capped at half the band's own height (0.36 / 2 = 0.18), so a large r cannot
    // ask for corners bigger than the band.
    s.rect(x + r * 0.35, y + h * 0.06, w - r * 0.7, h * 0.36, std::min(r, h * 0.18), "#ffffff", "", 0,
           "opacity=\"0.28\"");
}

void button(Svg& s, const Look& p) {
    // A radius of half the body height makes the ends full half circles.
    glossy(s, 4, 4, p.w - 8, p.h - 8, (p.h - 8) / 2, p.c1);
    if (!p.icon.empty() && p.icon != "-") {
        double size = p.h * 0.58;
        // The icon goes to the left end, since its x depends on the height and not on the width: a
        // 400 x 100 button gets it at (52, 46) with size 58, leaving the right part free. An empty
        // c2 means a white icon.
        IconPainter::draw(s, p.icon, p.h * 0.52, p.h * 0.46, size, p.c2.empty() ? "#ffffff" : p.c2);
    }
}

void roundButton(Svg& s, const Look& p) {
    // The margin of 4 is what the shadow needs: at 100 x 100 the radius is 46 and the shadow's
    // centre is at y = 54, so it ends exactly at 100.
    double r = std::min(p.w, p.h) / 2 - 4;
    s.circle(p.w / 2, p.h / 2 + 4, r, Svg::shade(p.c1, -0.45));
    s.circle(p.w / 2, p.h / 2, r,
             s.radial(p.w * 0.4, p.h * 0.3, r * 1.6,
                      {{0, Svg::shade(p.c1, 0.35)}, {0.6, p.c1}, {1, Svg::shade(p.c1, -0.25)}}));
    s.circle(p.w / 2, p.h / 2, r - 3, "", "#ffffff", 4, "opacity=\"0.35\"");
    if (!p.icon.empty() && p.icon != "-")
        IconPainter::draw(s, p.icon, p.w / 2, p.h / 2, r * 1.15, p.c2.empty() ? "#ffffff" : p.c2);
}

// Dialog and list frames: a header band (top), a plain body (mid, uniform from top to bottom so it stretches
// cleanly) and a rounded foot (bot). c1 is the header colour, c2 the body colour.
void frameTop(Svg& s, const Look& p) {
    // frameMid repeats this rim and frameBot repeats both numbers. Change them together, or the
    // edges of the three pieces no longer line up.
    double r = 44, rim = 10;
    // Only the upper corners are curved; the lower edge stays square and runs the full width so
    // that the middle piece can join it.
    std::string d = "M0," + Svg::n(p.h) + " L0," + Svg::n(r) + " Q0,0 " + P(r, 0) + " L" + P(p.w - r, 0) +
                    " Q" + P(p.w, 0) + " " + P(p.w, r) + " L" + P(p.w, p.h) + " Z";
    s.path(d, Svg::shade(p.c1, -0.4));
    std::string inner = "M" + P(rim, p.h) + " L" + P(rim, r) + " Q" + P(rim, rim) + " " + P(r, rim) + " L" +
                        P(p.w - r, rim) + " Q" + P(p.w - rim, rim) + " " + P(p.w - rim, r) + " L" +
                        P(p.w - rim, p.h) + " Z";
    s.path(inner,
           s.linear(0, 0, 0, p.h, {{0, Svg::shade(p.c1, 0.25)}, {0.75, p.c1}, {1, Svg::shade(p.c1, -0.1)}}));
    s.rect(r * 0.6, rim + 6, p.w - r * 1.2, p.h * 0.22, 12, "#ffffff", "", 0, "opacity=\"0.2\"");
    // The last 14 units already show the body, with the same left-to-right gradient as frameMid,
    // so the colours agree where the pieces meet.
    s.rect(
        rim, p.h - 14, p.w - 2 * rim, 14, 0,
        s.linear(rim, 0, p.w - rim, 0,
                 {{0, Svg::shade(p.c2, -0.08)}, {0.06, p.c2}, {0.94, p.c2}, {1, Svg::shade(p.c2, -0.08)}}));
    // The dark line under the header covers h - 18 to h - 13 and so overlaps the body strip, which
    // begins at h - 14, by one unit; no header colour shows between them.
    s.rect(rim, p.h - 18, p.w - 2 * rim, 5, 0, Svg::shade(p.c1, -0.35), "", 0, "opacity=\"0.6\"");
}

void frameMid(Svg& s, const Look& p) {
    double rim = 10;
    // The whole area is first filled with the rim colour; the body then leaves 10 units of it
    // uncovered on each side. At a width of 400 the body is 380 wide and its side shading fades
    // over 6%, about 23 units.
    s.rect(0, 0, p.w, p.h, 0, Svg::shade(p.c1, -0.4));
    s.rect(
        rim, 0, p.w - 2 * rim, p.h, 0,
        s.linear(rim, 0, p.w - rim, 0,
                 {{0, Svg::shade(p.c2, -0.08)}, {0.06, p.c2}, {0.94, p.c2}, {1, Svg::shade(p.c2, -0.08)}}));
}

void frameBot(Svg& s, const Look& p) {
    double r = 44, rim = 10;
    // The mirror image of frameTop's outline: a square upper edge for the join and curves only at
    // the foot.
    std::string d = "M0,0 L0," + Svg::n(p.h - r) + " Q" + P(0, p.h) + " " + P(r, p.h) + " L" +
                    P(p.w - r, p.h) + " Q" + P(p.w, p.h) + " " + P(p.w, p.h - r) + " L" + P(p.w, 0) + " Z";
    s.path(d, Svg::shade(p.c1, -0.4));
    std::string inner = "M" + P(rim, 0) + " L" + P(rim, p.h - r) + " Q" + P(rim, p.h - rim) + " " +
                        P(r, p.h - rim) + " L" + P(p.w - r, p.h - rim) + " Q" + P(p.w - rim, p.h - rim) +
                        " " + P(p.w - rim, p.h - r) + " L" + P(p.w - rim, 0) + " Z";
    // The body's side shading continues from the middle piece so the join does not show.
    s.path(
        inner,
        s.linear(rim, 0, p.w - rim, 0,
                 {{0, Svg::shade(p.c2, -0.08)}, {0.06, p.c2}, {0.94, p.c2}, {1, Svg::shade(p.c2, -0.08)}}));
    // A second pass over the same shape darkens the foot. It is fully transparent down to 30% of
    // the height, which keeps the upper edge in the exact colours of the middle piece, and reaches
    // 8% black at the bottom.
    s.path(inner, s.linear(0, 0, 0, p.h, {{0, "#000000", 0}, {0.3, "#000000", 0}, {1, "#000000", 0.08}}));
}

void slot(Svg& s, const Look& p) {
    double r = p.w * 0.16;
    // The lip spans y = 6 to h - 2 and the face y = 4 to h - 6, so 4 units of the lip stay visible
    // below.
    s.rect(4, 6, p.w - 8, p.h - 8, r, Svg::shade(p.c1, -0.45));
    s.rect(4, 4, p.w - 8, p.h - 10, r,
           s.linear(0, 0, 0, p.h, {{0, Svg::shade(p.c1, 0.15)}, {1, Svg::shade(p.c1, -0.1)}}));
    // The well looks sunken because it is darker at its top; the faint black strip drawn next
    // strengthens that. dayBox relies on c2 being this inner colour.
    s.rect(16, 16, p.w - 32, p.h - 34, r * 0.7,
           s.linear(0, 16, 0, p.h, {{0, Svg::shade(p.c2, -0.12)}, {1, p.c2}}));
    s.rect(16, 16, p.w - 32, 10, 5, "#000000", "", 0, "opacity=\"0.12\"");
}

// Draws a tab with a straight left side at x = 0 and rounded right corners. Both states share the
// same outline, so switching between them changes the colours and the border but not the size.
void tab(Svg& s, const Look& p, bool selected) {
    double r = p.h * 0.28;
    std::string c = selected ? Svg::shade(p.c1, 0.2) : p.c1;
    std::string d = "M0,6 L" + P(p.w - r - 6, 6) + " Q" + P(p.w - 6, 6) + " " + P(p.w - 6, r + 6) + " L" +
                    P(p.w - 6, p.h - r - 6) + " Q" + P(p.w - 6, p.h - 6) + " " + P(p.w - r - 6, p.h - 6) +
                    " L0," + Svg::n(p.h - 6) + " Z";
    // The shadow is the same path moved down by 4; the path ends at h - 6, so the shadow ends at h
    // - 2, still inside the picture.
    s.path(d, Svg::shade(c, -0.45), "", 0, "transform=\"translate(0,4)\"");
    s.path(d, s.linear(0, 0, 0, p.h, {{0, Svg::shade(c, 0.3)}, {0.55, c}, {1, Svg::shade(c, -0.2)}}),
           Svg::shade(c, -0.4), 4);
    // The empty fill keeps the body visible, so this adds just the bright border, in c2 or in
    // yellow when c2 is empty.
    if (selected)
        s.path(d, "", p.c2.empty() ? "#ffe27a" : p.c2, 8, "opacity=\"0.9\"");
    // The highlight ends at w - r - 16, ahead of the corner curve that starts at w - r - 6.
    s.rect(8, 14, p.w - r - 24, p.h * 0.3, 14, "#ffffff", "", 0, "opacity=\"0.22\"");
}

void banner(Svg& s, const Look& p, bool top) {
    std::string c = p.c1;
    s.rect(0, 0, p.w, p.h, 0, s.linear(0, 0, 0, p.h, {{0, Svg::shade(c, 0.2)}, {1, Svg::shade(c, -0.15)}}));
    // The dark edge goes on the side facing away from the screen border: at the bottom of the top
    // banner, at the top of the bottom one.
    if (top) {
        s.rect(0, p.h - 12, p.w, 12, 0, Svg::shade(c, -0.45));
        s.rect(0, 0, p.w, p.h * 0.3, 0, "#ffffff", "", 0, "opacity=\"0.15\"");
        // The fish stand 120 units from either end whatever the width, so a wider banner only
        // grows in the middle.
        for (int i = 0; i < 2; ++i)
            IconPainter::draw(s, "fish", i ? p.w - 120 : 120, p.h * 0.48, p.h * 0.5, Svg::shade(c, 0.25));
    } else {
        s.rect(0, 0, p.w, 12, 0, Svg::shade(c, -0.45));
        // T mirrors the previous control point: the first half bends up towards y = 20 and the
        // second, through the implied point at y = 60, bends down, which makes one smooth wave.
        s.path("M0,40 Q" + P(p.w * 0.25, 20) + " " + P(p.w * 0.5, 40) + " T" + P(p.w, 40), "",
               Svg::shade(c, 0.25), 6, "opacity=\"0.5\"");
    }
}

// c1 tints just the lip and the border; the face stays white in both states, and the green tick is
// the difference between them.
void checkBox(Svg& s, const Look& p, bool active) {
    double r = p.w * 0.2;
    s.rect(6, 10, p.w - 12, p.h - 12, r, Svg::shade(p.c1, -0.45));
    s.rect(6, 6, p.w - 12, p.h - 14, r, s.linear(0, 0, 0, p.h, {{0, "#ffffff"}, {1, "#dbe6ee"}}),
           Svg::shade(p.c1, -0.2), 6);
    if (active)
        IconPainter::draw(s, "check", p.w / 2, p.h / 2, p.w * 0.8, "#2ea44f");
}

void sliderBar(Svg& s, const Look& p) {
    s.rect(0, p.h * 0.3, p.w, p.h * 0.4, p.h * 0.2, Svg::shade(p.c1, -0.45));
    // The fill is not centred in the groove. At h = 50 the groove covers 15 to 35 and the fill 17
    // to 31, which leaves a thicker dark edge below than above.
    s.rect(4, p.h * 0.34, p.w - 8, p.h * 0.28, p.h * 0.14,
           s.linear(0, 0, p.w, 0, {{0, Svg::shade(p.c2, -0.2)}, {1, p.c2}}));
}

void input(Svg& s, const Look& p) {
    s.rect(3, 3, p.w - 6, p.h - 6, p.h * 0.22, "#ffffff", Svg::shade(p.c1, -0.2), 5);
    // A faint strip along the upper inside edge reads as a shadow and makes the field look
    // recessed.
    s.rect(10, 10, p.w - 20, 10, 5, "#000000", "", 0, "opacity=\"0.08\"");
}

void spinner(Svg& s, const Look& p) {
    double r = p.w * 0.38;
    for (int i = 0; i < 12; ++i) {
        // Twelve dots 30 degrees apart. As y points down, a growing angle runs clockwise, and so
        // do size (0.04 to 0.084 of the width) and opacity (0.2 to 1); the last, brightest dot
        // ends up beside the faint first one, like the head of a trail moving clockwise.
        double a = i * M_PI / 6;
        s.circle(p.w / 2 + r * std::cos(a), p.h / 2 + r * std::sin(a), p.w * (0.04 + 0.004 * i), p.c1, "", 0,
                 "opacity=\"" + Svg::n(0.2 + 0.8 * i / 11.0) + "\"");
    }
}

void coinPile(Svg& s, const Look& p) {
    std::string base = p.c1;
    for (int i = 0; i < 7; ++i) {
        // i / 4 is an integer division and gives the row: coins 0 to 3 lie at the bottom, 4 to 6
        // one row higher and shifted right. Coin 5 gets x = 0.42 w and y = 0.59 h, and is drawn
        // centred at 0.52 w.
        double x = p.w * (0.2 + 0.1 * (i % 4)) + (i / 4) * p.w * 0.12, y = p.h * (0.75 - 0.16 * (i / 4));
        // The darker ellipse is the coin's edge; the top face follows 6 units higher and leaves
        // its lower part showing.
        s.ellipse(x + p.w * 0.1, y, p.w * 0.2, p.h * 0.09, Svg::shade(base, -0.35));
        s.ellipse(x + p.w * 0.1, y - 6, p.w * 0.2, p.h * 0.09,
                  s.linear(0, y - 20, 0, y, {{0, Svg::shade(base, 0.45)}, {1, base}}), Svg::shade(base, -0.4),
                  3);
    }
    // The comparison is on the exact text: only "#f2b824" gets the gold coin, and another spelling
    // of the same colour gets the silver one.
    IconPainter::draw(s, p.c1 == "#f2b824" ? "coin_gold" : "coin_silver", p.w * 0.5, p.h * 0.36, p.h * 0.5);
}

void targetArrow(Svg& s, const Look& p) {
    // The arrow points down, with its tip 6 units above the bottom edge; the shadow below reuses
    // the outline 5 units lower and so still fits.
    std::string d = "M" + P(p.w / 2, p.h - 6) + " L" + P(p.w * 0.1, p.h * 0.45) + " L" +
                    P(p.w * 0.32, p.h * 0.45) + " L" + P(p.w * 0.32, 6) + " L" + P(p.w * 0.68, 6) + " L" +
                    P(p.w * 0.68, p.h * 0.45) + " L" + P(p.w * 0.9, p.h * 0.45) + " Z";
    s.path(d, Svg::shade(p.c1, -0.5), "", 0, "transform=\"translate(0,5)\" opacity=\"0.5\"");
    s.path(d, s.linear(0, 0, p.w, 0, {{0, Svg::shade(p.c1, 0.3)}, {1, Svg::shade(p.c1, -0.2)}}), "#ffffff",
           6);
}

void targetCircle(Svg& s, const Look& p) {
    double cx = p.w / 2, cy = p.h / 2;
    // Ellipses follow width and height separately, so a picture wider than it is high shows the
    // target lying flat, as on water. The ring's 8-unit stroke reaches 2 units short of the edge.
    s.ellipse(cx, cy, p.w / 2 - 6, p.h / 2 - 6, "", "#ffffff", 8, "opacity=\"0.9\"");
    s.ellipse(cx, cy, p.w * 0.3, p.h * 0.3, "", "#ffffff", 5, "opacity=\"0.6\" stroke-dasharray=\"18 12\"");
    s.ellipse(cx, cy, p.w * 0.06, p.h * 0.06, p.c1);
}

void targetArrows(Svg& s, const Look& p) {
    // side mirrors one triangle: -1 gives the left arrow and +1 the right one. At a width of 100
    // the right arrow has its base at x = 88 and its tip at 98. The next loop does the same for up
    // and down.
    for (int side = -1; side <= 1; side += 2) {
        double x = p.w / 2 + side * p.w * 0.38;
        s.path(
            "M" + P(x, p.h * 0.3) + " L" + P(x + side * p.w * 0.1, p.h * 0.5) + " L" + P(x, p.h * 0.7) + " Z",
            "#ffffff", Svg::shade(p.c1, -0.4), 4);
    }
    for (int side = -1; side <= 1; side += 2) {
        double y = p.h / 2 + side * p.h * 0.38;
        s.path(
            "M" + P(p.w * 0.4, y) + " L" + P(p.w / 2, y + side * p.h * 0.1) + " L" + P(p.w * 0.6, y) + " Z",
            "#ffffff", Svg::shade(p.c1, -0.4), 4);
    }
}

void line(Svg& s, const Look& p) {
    // Darker edges on both sides of a lighter middle make the strip look round, like a cord seen
    // from the side.
    s.rect(0, 0, p.w, p.h, p.w / 2,
           s.linear(0, 0, p.w, 0, {{0, Svg::shade(p.c1, -0.3)}, {0.5, p.c1}, {1, Svg::shade(p.c1, -0.3)}}));
}

// Cast and strike hints: frame 0 is the button face; 1..3 show the phone moving with motion marks.
void movie(Svg& s, const Look& p) {
    double cx = p.w / 2, cy = p.h / 2, r = p.w * 0.46;
    // The word "up" selects the upward movement; any other value draws the downward one.
    bool up = p.icon == "up";
    if (p.index == 0) {
        s.circle(cx, cy + 5, r, Svg::shade(p.c1, -0.45), "", 0, "opacity=\"0.6\"");
        s.circle(cx, cy, r, s.radial(cx * 0.8, cy * 0.6, r * 1.5, {{0, Svg::shade(p.c1, 0.35)}, {1, p.c1}}),
                 "#ffffff", 8);
        return;
    }
    // The tilt swings through upright at frame 2: going up, frames 1, 2 and 3 have +22, 0 and -22
    // degrees, and going down the signs are reversed. The shift dy grows alongside from 0 to 10%
    // of the height.
    double angle = (up ? -1 : 1) * (p.index - 2) * 22;
    double dy = (up ? -1 : 1) * (p.index - 1) * p.h * 0.05;
    // SVG applies the rightmost transform first, so the phone is shifted and then turned about the
    // point where its lower edge rests when unshifted, like a hand tilting it from below.
    s.group("transform=\"rotate(" + Svg::n(angle) + " " + P(cx, cy + p.h * 0.25) + ") translate(0," +
            Svg::n(dy) + ")\"");
    s.rect(cx - p.w * 0.14, cy - p.h * 0.25, p.w * 0.28, p.h * 0.5, p.w * 0.04, "#2b3440", "#ffffff", 6);
    s.rect(cx - p.w * 0.11, cy - p.h * 0.2, p.w * 0.22, p.h * 0.38, p.w * 0.02, up ? "#7ad0ff" : "#ffd36b");
    if (up)
        IconPainter::draw(s, "phone_up", cx, cy - p.h * 0.02, p.w * 0.12, "#ffffff");
    // The group must be closed here, or the motion marks and the corner icon would tilt with the
    // phone.
    s.end();
    // Frame n carries n marks. Each further one lies 5% of the height farther out, is narrower and
    // is fainter: 0.9, 0.65, 0.4.
    for (int k = 0; k < p.index; ++k) {
        double y = up ? cy - p.h * (0.32 + 0.05 * k) : cy + p.h * (0.32 + 0.05 * k);
        s.path("M" + P(cx - p.w * (0.18 - 0.03 * k), y) + " Q" + P(cx, y + (up ? -1 : 1) * p.h * 0.05) + " " +
                   P(cx + p.w * (0.18 - 0.03 * k), y),
               "", "#ffffff", 7, "opacity=\"" + Svg::n(0.9 - 0.25 * k) + "\"");
    }
    IconPainter::draw(s, up ? "fish" : "hook", cx + p.w * 0.3, cy + p.h * 0.3, p.w * 0.22,
                      up ? "#ffe27a" : "#ffffff");
}

void glow(Svg& s, const Look& p) {
    // index sets the brightness: 0, 1 and 2 give 0.35, 0.65 and 0.95. The wide coloured stroke
    // gets half of that, so the thin white line on top stays the brighter one.
    double r = p.w * 0.18, strength = 0.35 + 0.3 * p.index;
    s.rect(10, 10, p.w - 20, p.h - 20, r, "", p.c1, 14, "opacity=\"" + Svg::n(strength * 0.5) + "\"");
    s.rect(10, 10, p.w - 20, p.h - 20, r, "", "#ffffff", 6, "opacity=\"" + Svg::n(strength) + "\"");
}

// Status panel pieces. The experience bar spans the panel's inner width from its left end.
void indBg(Svg& s, const Look& p) {
    s.rect(2, 6, p.w - 4, p.h - 8, p.h / 2, "#000000", "", 0, "opacity=\"0.25\"");
    // The height is 8 less than the picture's and the radius half of that, which gives round ends;
    // the shadow drawn before it shows 4 units below.
    s.rect(2, 2, p.w - 4, p.h - 8, (p.h - 8) / 2,
           s.linear(0, 0, 0, p.h, {{0, Svg::shade(p.c1, 0.15)}, {1, Svg::shade(p.c1, -0.25)}}));
}
void indValue(Svg& s, const Look& p) {
    s.rect(0, 0, p.w, p.h, p.h / 2,
           s.linear(0, 0, 0, p.h, {{0, Svg::shade(p.c1, 0.4)}, {0.5, p.c1}, {1, Svg::shade(p.c1, -0.25)}}));
}
void indBorder(Svg& s, const Look& p) {
    // Outline only, without a fill, so whatever lies beneath remains visible.
    s.rect(4, 4, p.w - 8, p.h - 12, (p.h - 12) / 2, "", p.c1, 6);
}
void indTop(Svg& s, const Look& p) {
    // Starting 0.4 h in from both sides keeps the highlight off the rounded ends.
    s.rect(p.h * 0.4, 8, p.w - p.h * 0.8, p.h * 0.26, p.h * 0.13, "#ffffff", "", 0, "opacity=\"0.3\"");
}
void floatBadge(Svg& s, const Look& p) {
    // Taken from the width alone, so the badge needs a picture at least as high as it is wide.
    double r = p.w / 2 - 4;
    s.circle(p.w / 2, p.h / 2 + 4, r, Svg::shade(p.c1, -0.5));
    s.circle(p.w / 2, p.h / 2, r,
             s.radial(p.w * 0.4, p.h * 0.3, r * 1.5, {{0, Svg::shade(p.c1, 0.35)}, {1, p.c1}}), "#ffffff", 6);
    // A float's red tip peeking over the rim, so the badge reads as "the angler's level".
    s.path("M" + P(p.w * 0.78, p.h * 0.1) + " q" + P(p.w * 0.12, -p.h * 0.06) + " " +
               P(p.w * 0.16, p.h * 0.1) + " L" + P(p.w * 0.88, p.h * 0.3) + " Z",
           "#ff3b2f", "#ffffff", 3);
}

void botPanel(Svg& s, const Look& p) {
    double r = p.h * 0.25;
    // Only the upper left corner is rounded. The right and bottom sides run straight to the
    // picture's edge, and the inner shape likewise leaves a rim of 6 units at the left and top
    // alone.
    std::string d = "M0," + Svg::n(p.h) + " L0," + Svg::n(r) + " Q0,0 " + P(r, 0) + " L" + P(p.w, 0) + " L" +
                    P(p.w, p.h) + " Z";
    s.path(d, Svg::shade(p.c1, -0.4));
    std::string inner = "M6," + Svg::n(p.h) + " L6," + Svg::n(r) + " Q6,6 " + P(r, 6) + " L" + P(p.w, 6) +
                        " L" + P(p.w, p.h) + " Z";
    s.path(inner, s.linear(0, 0, 0, p.h, {{0, Svg::shade(p.c1, 0.2)}, {1, Svg::shade(p.c1, -0.1)}}), "", 0,
           "opacity=\"0.92\"");
}

// Echo sounder: frame with a screen window; the stencil, background and charge cells share its size.
void echoFrame(Svg& s, const Look& p) {
    double r = p.h * 0.14;
    std::string outer = "M" + P(r, 0) + " L" + P(p.w - r, 0) + " Q" + P(p.w, 0) + " " + P(p.w, r) + " L" +
                        P(p.w, p.h - r) + " Q" + P(p.w, p.h) + " " + P(p.w - r, p.h) + " L" + P(r, p.h) +
                        " Q" + P(0, p.h) + " " + P(0, p.h - r) + " L" + P(0, r) + " Q0,0 " + P(r, 0) + " Z";
    // All four echo kinds take the window from these fractions, so equal w and h make the pieces
    // fit over each other. At 1000 x 500 the window covers x 60 to 780 and y 45 to 455.
    double ix = p.w * 0.06, iy = p.h * 0.09, iw = p.w * 0.72, ih = p.h * 0.82;
    std::string window = "M" + P(ix + 16, iy) + " L" + P(ix + iw - 16, iy) + " Q" + P(ix + iw, iy) + " " +
                         P(ix + iw, iy + 16) + " L" + P(ix + iw, iy + ih - 16) + " Q" + P(ix + iw, iy + ih) +
                         " " + P(ix + iw - 16, iy + ih) + " L" + P(ix + 16, iy + ih) + " Q" + P(ix, iy + ih) +
                         " " + P(ix, iy + ih - 16) + " L" + P(ix, iy + 16) + " Q" + P(ix, iy) + " " +
                         P(ix + 16, iy) + " Z";
    if (p.kind == "echo_frame") {
        // Both outlines run clockwise, so the default fill rule would paint the window over;
        // even-odd counts it as crossed twice and leaves it open as a hole.
        s.path(outer + " " + window,
               s.linear(0, 0, 0, p.h, {{0, Svg::shade(p.c1, 0.25)}, {1, Svg::shade(p.c1, -0.25)}}),
               Svg::shade(p.c1, -0.5), 4, "fill-rule=\"evenodd\"");
        s.path(window, "", "#000000", 5, "opacity=\"0.35\"");
        // Battery slot on the right.
        s.rect(p.w * 0.82, p.h * 0.12, p.w * 0.13, p.h * 0.76, 8, "#1a2630", Svg::shade(p.c1, -0.5), 3);
    } else if (p.kind == "echo_stencil") {
        s.path(window, "#ffffff");
    } else if (p.kind == "echo_bg") {
        s.path(window, s.radial(ix + iw / 2, iy + ih / 2, iw * 0.7, {{0, "#1f6a5a"}, {1, "#0b2f2a"}}));
        // Three faint lines at a quarter, half and three quarters of the window's height; the
        // bottom contour is drawn afterwards and lies over them.
        for (int i = 1; i < 4; ++i)
            s.rect(ix, iy + ih * i / 4.0, iw, 2, 0, "#6ff0c0", "", 0, "opacity=\"0.2\"");
        s.path("M" + P(ix, iy + ih * 0.85) + " Q" + P(ix + iw * 0.3, iy + ih * 0.7) + " " +
                   P(ix + iw * 0.55, iy + ih * 0.8) + " T" + P(ix + iw, iy + ih * 0.75) + " L" +
                   P(ix + iw, iy + ih) + " L" + P(ix, iy + ih) + " Z",
               "#c99a4a", "", 0, "opacity=\"0.55\"");
    } else {  // echo_cell: bar `index` of five, 1 at the top
        // Five bars and four gaps share 72% of the height. At h = 500 a gap is 10 and a bar 64, so
        // bar 1 starts at y = 70 and bar 5 ends at 430, inside the frame's battery slot from 60 to
        // 440. Changing the slot means changing these numbers too.
        double bx = p.w * 0.835, bw = p.w * 0.1, gap = p.h * 0.02, bh = (p.h * 0.72 - 4 * gap) / 5;
        double by = p.h * 0.14 + (p.index - 1) * (bh + gap);
        // Bars 1 to 3 are green, 4 is amber and 5, the lowest, is red.
        std::string c = p.index >= 5 ? "#e8553a" : p.index == 4 ? "#f2b824" : "#5fd068";
        s.rect(bx, by, bw, bh, 4, s.linear(0, by, 0, by + bh, {{0, Svg::shade(c, 0.35)}, {1, c}}));
    }
}

void scanline(Svg& s, const Look& p) {
    // The opacity climbs from 0 at the left through 0.45 at 85% to nearly solid white at the
    // right, so the right side reads as the leading edge with a trail behind it.
    s.rect(0, 0, p.w, p.h, 0,
           s.linear(0, 0, p.w, 0, {{0, p.c1, 0}, {0.85, p.c1, 0.45}, {1, "#ffffff", 0.95}}));
}

void charging(Svg& s, const Look& p) {
    double bx = p.w * 0.1, by = p.h * 0.28, bw = p.w * 0.7, bh = p.h * 0.44;
    s.rect(bx, by, bw, bh, 10, "#17222b", "#ffffff", 6);
    s.rect(bx + bw, by + bh * 0.3, p.w * 0.08, bh * 0.4, 4, "#ffffff");
    // index counts from 0, so frame 0 already shows one bar and frame 3 fills the battery with
    // four. At a width of 200 the bars are 24 wide, 30 apart, and start at x = 30.
    for (int i = 0; i <= p.index; ++i)
        s.rect(bx + 10 + i * (bw - 20) / 4.0, by + 10, (bw - 20) / 4.0 - 6, bh - 20, 4, "#5fd068");
    IconPainter::draw(s, "bolt", bx + bw / 2, p.h / 2, p.h * 0.5, "#ffe27a");
}

void picture(Svg& s, const Look& p) {
    // A round backdrop with the subject, for dialog pictures and bonus icons.
    double r = std::min(p.w, p.h) / 2 - 6;
    // A c2 of "-" leaves the backdrop out, and the subject below then grows to use the room: in a
    // 256 x 256 picture r is 122 and the icon size rises from about 165 to 244.
    if (p.c2 != "-") {
        s.circle(p.w / 2, p.h / 2, r,
                 s.radial(p.w / 2, p.h * 0.4, r, {{0, Svg::shade(p.c2, 0.3)}, {1, p.c2}}),
                 Svg::shade(p.c2, -0.35), 6);
    }
    IconPainter::draw(s, p.icon, p.w / 2, p.h / 2, r * (p.c2 == "-" ? 2.0 : 1.35), p.c1);
}

// Reel controls.
void reel(Svg& s, const Look& p) {
    double cx = p.w / 2, cy = p.h / 2, r = p.w / 2 - 8;
    s.circle(cx, cy + 6, r, "#000000", "", 0, "opacity=\"0.3\"");
    s.circle(
        cx, cy, r,
        s.radial(cx - r * 0.3, cy - r * 0.3, r * 1.6, {{0, "#e9eef2"}, {0.5, "#9aa7b2"}, {1, "#4a5560"}}),
        "#2c343c", 6);
    s.circle(cx, cy, r * 0.82, "", "#ffffff", 4, "opacity=\"0.4\"");
    // Six spokes, 60 degrees apart, from 0.25 r to 0.75 r, which keeps them clear of the light
    // ring at 0.82 r.
    for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3;
        s.path("M" + P(cx + r * 0.25 * std::cos(a), cy + r * 0.25 * std::sin(a)) + " L" +
                   P(cx + r * 0.75 * std::cos(a), cy + r * 0.75 * std::sin(a)),
               "", "#5a6670", 18);
    }
    // The hub's radius of 0.26 r just covers the inner ends of the spokes at 0.25 r, so it has to
    // be drawn after them.
    s.circle(cx, cy, r * 0.26, s.radial(cx, cy, r * 0.26, {{0, "#ffffff"}, {1, "#7a8690"}}), "#2c343c", 4);
    // The handle arm and its knob near the rim, so turning it is obvious.
    s.path("M" + P(cx, cy) + " L" + P(cx, cy - r * 0.72), "", "#2c343c", 26);
    // The knob's centre is where the arm ends, 0.72 r above the middle. Its edge reaches 0.89 r,
    // still within the reel's rim.
    s.circle(cx, cy - r * 0.72, r * 0.17,
             s.radial(cx - 8, cy - r * 0.76, r * 0.2,
                      {{0, p.c1 == "" ? "#ffb24a" : Svg::shade(p.c1, 0.3)}, {1, p.c1}}),
             "#2c343c", 5);
}

void reelArrows(Svg& s, const Look& p) {
    double cx = p.w / 2, cy = p.h / 2, r = p.w * 0.44;
    for (int k = 0; k < 2; ++k) {
        // Each arc spans 126 degrees: k = 0 runs from -153 to -27 over the top, k = 1 from 27 to
        // 153 along the bottom. Both go clockwise, and as they are under 180 degrees the large-arc
        // flag in the path stays 0.
        double a0 = -M_PI * 0.85 + k * M_PI, a1 = a0 + M_PI * 0.7;
        std::string d = "M" + P(cx + r * std::cos(a0), cy + r * std::sin(a0)) + " A" + P(r, r) + " 0 0 1 " +
                        P(cx + r * std::cos(a1), cy + r * std::sin(a1));
        // A stroke 10 units wider beneath the white one leaves a soft dark border of 5 units on
        // either side.
        s.path(d, "", "#1d4a66", 30, "opacity=\"0.45\"");
        s.path(d, "", "#ffffff", 20);
        // t is the direction of travel at the arc's end, a quarter turn on from the radius. The
        // arrowhead's tip lies 34 units along it, and its base spans 30 units to each side along
        // the radius.
        double ax = cx + r * std::cos(a1), ay = cy + r * std::sin(a1), t = a1 + M_PI / 2;
        s.path("M" + P(ax + 34 * std::cos(t), ay + 34 * std::sin(t)) + " L" +
                   P(ax + 30 * std::cos(a1), ay + 30 * std::sin(a1)) + " L" +
                   P(ax - 30 * std::cos(a1), ay - 30 * std::sin(a1)) + " Z",
               "#ffffff", "#1d4a66", 4);
    }
}

void tensionGauge(Svg& s, const Look& p) {
    double cx = p.w / 2, cy = p.h / 2, r = p.w / 2 - 20;
    // Arc over the top from -55 to +55 degrees (0 is straight up): green, yellow, red.
    auto arc = [&](double d0, double d1, const std::string& c) {
        // Angle 0 points right in SVG coordinates, so 90 degrees are taken off to make 0 mean
        // straight up.
        double a0 = (d0 - 90) * M_PI / 180, a1 = (d1 - 90) * M_PI / 180;
        s.path("M" + P(cx + r * std::cos(a0), cy + r * std::sin(a0)) + " A" + P(r, r) + " 0 0 1 " +
                   P(cx + r * std::cos(a1), cy + r * std::sin(a1)),
               "", c, 30);
    };
    // The dark backing goes first and is 4 degrees longer at either end than the coloured bands,
    // which gives them a border there.
    arc(-62, 62, "#1b2730");
    arc(-58, -15, "#4cc36a");
    arc(-15, 25, "#f2c230");
    arc(25, 58, "#e8453a");
    // Eleven ticks, from -55 to 55 in steps of 11. They reach from r - 26 to r - 12, so their
    // outer ends lie on the band, whose inner edge is at r - 15.
    for (int d = -55; d <= 55; d += 11) {
        double a = (d - 90) * M_PI / 180;
        s.path("M" + P(cx + (r - 26) * std::cos(a), cy + (r - 26) * std::sin(a)) + " L" +
                   P(cx + (r - 12) * std::cos(a), cy + (r - 12) * std::sin(a)),
               "", "#ffffff", 4, "opacity=\"0.8\"");
    }
}

void needle(Svg& s, const Look& p) {
    // Same centre and radius as tensionGauge, so at equal picture sizes the tip, at r + 6, falls
    // within the coloured band. The needle is drawn upright, the gauge's 0, and turns correctly
    // about the picture's centre.
    double cx = p.w / 2, cy = p.h / 2, r = p.w / 2 - 20;
    s.path("M" + P(cx - 10, cy) + " L" + P(cx, cy - r - 6) + " L" + P(cx + 10, cy) + " Z", p.c1, "#1b2730",
           3);
    // Drawn last, to hide the needle's flat base, which is 20 units wide against the disc's 36.
    s.circle(cx, cy, 18, "#1b2730");
}

void distanceBar(Svg& s, const Look& p) {
    // Drawn in the upper half only: the marker travels from the picture's centre upward.
    double x = p.w / 2, top = 20, bottom = p.h / 2;
    // Widths and margins here are fixed units and only the length follows the picture: at h = 600
    // the groove runs from 20 to 300 and the coloured fill from 28 to 292.
    s.rect(x - 16, top, 32, bottom - top, 16, "#1b2730", "#ffffff", 4, "opacity=\"0.85\"");
    s.rect(x - 8, top + 8, 16, bottom - top - 16, 8,
           s.linear(0, top, 0, bottom, {{0, "#4cc36a"}, {1, "#2d7fb8"}}));
    IconPainter::draw(s, "fish", x, bottom + 40, 70, "#ffffff");
}

void distanceMarker(Svg& s, const Look& p) {
    // The label's point is on the left at half the height, so the picture's vertical middle marks
    // the position.
    s.path("M" + P(p.w * 0.15, p.h / 2) + " L" + P(p.w * 0.45, p.h * 0.2) + " L" + P(p.w * 0.9, p.h * 0.2) +
               " L" + P(p.w * 0.9, p.h * 0.8) + " L" + P(p.w * 0.45, p.h * 0.8) + " Z",
           p.c1, "#1b2730", 4);
}

void splash(Svg& s, const Look& p) {
    // A crown of water that rises, opens and falls back over six frames.
    double t = p.index / 5.0, cx = p.w / 2, base = p.h * 0.8;
    // The sine lifts the crown and drops it again while the spread keeps growing from 0.12 to 0.42
    // of the width. Frame 2 (t = 0.4) has the full height of 0.7 h; from frame 4 (t = 0.8) the
    // min() holds the sine at its end, so the jets lie flat and only the rings and drops remain.
    double height = p.h * 0.7 * std::sin(M_PI * std::min(1.0, t * 1.25)), spread = p.w * (0.12 + 0.3 * t);
    double op = 1.0 - 0.7 * t;
    s.ellipse(cx, base, spread * 1.3, p.h * (0.04 + 0.06 * t), "#ffffff", "", 0,
              "opacity=\"" + Svg::n(0.5 * op) + "\"");
    s.ellipse(cx, base, spread * 1.1, p.h * (0.03 + 0.05 * t), "", "#ffffff", 4,
              "opacity=\"" + Svg::n(0.8 * op) + "\"");
    // Seven jets, the middle one highest; the outer ones lean away from the centre and reach 46%
    // of its height.
    for (int i = -3; i <= 3; ++i) {
        double x = cx + i * spread * 0.28, h = height * (1 - 0.18 * std::abs(i));
        s.path("M" + P(x - 14, base) + " Q" + P(x + i * 6, base - h * 0.6) + " " + P(x + i * 14, base - h) +
                   " Q" + P(x + i * 4, base - h * 0.5) + " " + P(x + 14, base) + " Z",
               "#eaf8ff", "#9fd6ee", 2, "opacity=\"" + Svg::n(op) + "\"");
        // Drops begin with frame 2, as frame 1 has t = 0.2 exactly and fails the test; they then
        // fly farther out and shrink.
        if (t > 0.2)
            s.circle(x + i * 20 * t, base - h - 20 * t, 8 * (1 - t * 0.5), "#ffffff", "", 0,
                     "opacity=\"" + Svg::n(op) + "\"");
    }
}

void dailyTop(Svg& s, const Look& p) {
    // The frame comes first because the sparkles lie on it, at 12%, 50% and 88% of the width.
    frameTop(s, p);
    for (int i = 0; i < 3; ++i)
        IconPainter::draw(s, "sparkle", p.w * (0.12 + 0.38 * i), p.h * 0.3, 40, "#ffe27a");
}

void rays(Svg& s, const Look& p) {
    double cx = p.w / 2, cy = p.h / 2, r = p.w / 2;
    // One gradient, centred on the picture, serves all rays. It fades to nothing at half the
    // width, so the rays have no visible outer end.
    std::string g = s.radial(cx, cy, r, {{0, p.c1, 0.85}, {1, p.c1, 0}});
    for (int i = 0; i < 16; ++i) {
        // Rays and gaps are equally wide: a ray starts every 22.5 degrees and covers 11.25 of
        // them.
        double a0 = i * M_PI / 8, a1 = a0 + M_PI / 16;
        s.path("M" + P(cx, cy) + " L" + P(cx + r * std::cos(a0), cy + r * std::sin(a0)) + " L" +
                   P(cx + r * std::cos(a1), cy + r * std::sin(a1)) + " Z",
               g);
    }
}

void dayBox(Svg& s, const Look& p) {
    // c1 frame colour; icon: check, none, chest, chest_open; index 1..4 makes chests grander.
    bool active = p.kind == "db_box_active";
    // Reuses the slot drawing with its own colours. In the active state gold and cream replace the
    // row's c1, so c1 matters only for the ordinary box.
    slot(s, {p.name, p.kind, active ? "#f2b824" : p.c1, active ? "#fff4c4" : "#eef4f8", "", p.w, p.h, 0});
    if (active)
        s.rect(8, 8, p.w - 16, p.h - 18, p.w * 0.14, "", "#ffffff", 6, "opacity=\"0.8\"");
    if (p.icon == "check")
        IconPainter::draw(s, "check", p.w / 2, p.h / 2, p.w * 0.6, "#2ea44f");
    else if (p.icon == "chest") {
        // bigChest repeats this colour ladder; keep the two alike so that a chest of a given index
        // has one colour in both places.
        std::string c = p.index >= 4   ? "#8a3fc4"
                        : p.index == 3 ? "#2d6fd1"
                        : p.index == 2 ? "#2e9e5b"
                                       : "#9a5a2a";
        // The size grows with the index as well, from 0.6 of the width at 1 to 0.72 at 4.
        IconPainter::draw(s, "chest", p.w / 2, p.h / 2, p.w * (0.56 + 0.04 * p.index), c);
    } else if (p.icon == "coin")
        IconPainter::draw(s, "coin_silver", p.w / 2, p.h / 2, p.w * 0.5);
}

void pointer(Svg& s, const Look& p) {
    s.path("M" + P(p.w / 2, p.h - 4) + " L" + P(4, 4) + " L" + P(p.w - 4, 4) + " Z", p.c1, "#ffffff", 6);
}

void bigChest(Svg& s, const Look& p) {
    // The rays go behind the chest and use a fixed pale yellow, whatever c1 the row has.
    rays(s, {p.name, p.kind, "#fff3b0", "", "", p.w, p.h, 0});
    std::string c = p.index >= 4   ? "#8a3fc4"
                    : p.index == 3 ? "#2d6fd1"
                    : p.index == 2 ? "#2e9e5b"
                                   : "#9a5a2a";
    IconPainter::draw(s, "chest_open", p.w / 2, p.h * 0.55, p.w * 0.72, c);
}

void solid(Svg& s, const Look& p) {
    s.rect(0, 0, p.w, p.h, 0, p.c1);
}
void circleStencil(Svg& s, const Look& p) {
    // Touches all four sides, so a picture that is not square gets an oval mask.
    s.ellipse(p.w / 2, p.h / 2, p.w / 2, p.h / 2, "#ffffff");
}
void roundedStencil(Svg& s, const Look& p) {
    s.rect(0, 0, p.w, p.h, std::min(p.w, p.h) * 0.2, "#ffffff");
}
void icon(Svg& s, const Look& p) {
    IconPainter::draw(s, p.icon, p.w / 2, p.h / 2, std::min(p.w, p.h) * 0.92, p.c1);
}

void badge(Svg& s, const Look& p) {
    double r = std::min(p.w, p.h) / 2 - 4;
    // The 6-unit border straddles the circle's edge and adds 3 to the radius, which leaves 1 unit
    // free of the 4 set aside above.
    s.circle(p.w / 2, p.h / 2, r, p.c1, "#ffffff", 6);
    IconPainter::draw(s, p.icon, p.w / 2, p.h / 2, r * 1.2, p.c2.empty() ? "#ffffff" : p.c2);
}

// The list of kinds a row may name; a painter can be reached only through an entry here. Kinds
// that share a painter are told apart either by a lambda passing a fixed flag (tab, banner, check
// box) or by the painter reading p.kind (echo pieces, day boxes). The map is built on the first
// call and then reused.
const std::map<std::string, std::function<void(Svg&, const Look&)>>& kinds() {
    static const std::map<std::string, std::function<void(Svg&, const Look&)>> table{
        {"button", button},
        {"round_button", roundButton},
        {"frame_top", frameTop},
        {"frame_mid", frameMid},
        {"frame_bot", frameBot},
        {"slot", slot},
        {"tab", [](Svg& s, const Look& p) { tab(s, p, false); }},
        {"tab_selected", [](Svg& s, const Look& p) { tab(s, p, true); }},
        {"banner_top", [](Svg& s, const Look& p) { banner(s, p, true); }},
        {"banner_bottom", [](Svg& s, const Look& p) { banner(s, p, false); }},
        {"check_box", [](Svg& s, const Look& p) { checkBox(s, p, false); }},
        {"check_box_active", [](Svg& s, const Look& p) { checkBox(s, p, true); }},
        {"slider_bar", sliderBar},
        {"input", input},
        {"spinner", spinner},
        {"coin_pile", coinPile},
        {"target_arrow", targetArrow},
        {"target_circle", targetCircle},
        {"target_arrows", targetArrows},
        {"line", line},
        {"movie", movie},
        {"glow", glow},
        {"ind_bg", indBg},
        {"ind_value", indValue},
        {"ind_border", indBorder},
        {"ind_top", indTop},
        {"float_badge", floatBadge},
        {"bot_panel", botPanel},
        {"echo_frame", echoFrame},
        {"echo_stencil", echoFrame},
        {"echo_bg", echoFrame},
        {"echo_cell", echoFrame},
        {"scanline", scanline},
        {"charging", charging},
        {"picture", picture},
        {"reel", reel},
        {"reel_arrows", reelArrows},
        {"tension_gauge", tensionGauge},
        {"needle", needle},
        {"distance_bar", distanceBar},
        {"distance_marker", distanceMarker},
        {"splash", splash},
        {"db_top", dailyTop},
        {"rays", rays},
        {"db_box", dayBox},
        {"db_box_active", dayBox},
        {"pointer", pointer},
        {"big_chest", bigChest},
        {"solid", solid},
        {"stencil_circle", circleStencil},
        {"stencil_rounded", roundedStencil},
        {"icon", icon},
        {"badge", badge},
    };
    return table;
}

}  // namespace

// Returns false for an unknown kind, with error filled in and out left untouched. On success error
// is not cleared, so go by the return value.
bool UiPainter::paint(const TsvTable& t, size_t row, FrameSource& out, std::string& error) {
    Look p;
    p.name = t.get(row, "name");
    p.kind = t.get(row, "kind");
    p.w = t.number(row, "w", 100);
    p.h = t.number(row, "h", 100);
    // An empty cell counts as missing, so c1 always holds some text, while c2 and icon may stay
    // empty; several painters test for that.
    p.c1 = t.get(row, "c1", "#2d7fb8");
    p.c2 = t.get(row, "c2", "");
    p.icon = t.get(row, "icon", "");
    // A fraction is cut off, so 2.7 becomes frame 2.
    p.index = static_cast<int>(t.number(row, "index", 0));
    auto it = kinds().find(p.kind);
    if (it == kinds().end()) {
        error = "ui.tsv: picture " + p.name + " has the unknown kind " + p.kind;
        return false;
    }
    Svg s(p.w, p.h);
    it->second(s, p);
    std::string mode = t.get(row, "scale", "group");
    // Without the columns a picture is not "fixed" and is trimmed. Any scale word but "fixed" acts
    // like the default, and any trim value but "1" turns trimming off.
    out = {p.name, s.str(), mode == "fixed", t.get(row, "trim", "1") == "1"};
    return true;
}

}  // namespace art
