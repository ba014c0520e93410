/*
 * Composes larger illustrations as SVG text. The splash nests finished documents from the location
 * and fish painters, which `inner` first rewrites so that they can live inside another document;
 * the other pictures are drawn from scratch on a fixed canvas. Shapes cover those added before
 * them, so the order of the calls is the order of depth. The one piece of state shared between
 * calls is the counter that numbers nested documents.
 */
#include "tools/art/ScenePainter.h"

#include <atomic>
#include <cmath>

#include "tools/art/FishPainter.h"
#include "tools/art/LocationPainter.h"
#include "tools/art/Svg.h"

namespace art {

namespace {
std::string P(double x, double y) {
    return Svg::n(x) + "," + Svg::n(y);
}

// The inner SVG of a complete document, so it can be nested inside another one.
std::string inner(std::string doc, double x, double y, double w, double h) {
    // Give the nested document its own gradient and clip names so they cannot clash with the outer ones.
    static std::atomic<int> nesting{0};
    // For the first nested document `id="a"` becomes `id="n0_a"` and `url(#a)` becomes
    // `url(#n0_a)`. The counter is atomic, so pictures painted on several threads still get
    // different prefixes.
    std::string prefix = "n" + std::to_string(nesting++) + "_";
    for (const char* key : {"id=\"", "url(#"}) {
        std::string k(key);
        for (size_t at = doc.find(k); at != std::string::npos;
             at = doc.find(k, at + k.size() + prefix.size()))
            doc.insert(at + k.size(), prefix);
    }
    // The first '>' is taken as the end of the root tag, so the document must start with that tag
    // and have no declaration before it. Searching for the closing tag from the end keeps those of
    // documents nested deeper.
    size_t open = doc.find('>');
    size_t close = doc.rfind("</svg>");
    std::string head = doc.substr(0, open);
    // The 9 skips `viewBox="`, so the slice runs from the attribute's name to its closing quote
    // and can be pasted into the new tag unchanged.
    size_t vb = head.find("viewBox=");
    std::string viewBox = vb == std::string::npos ? "" : head.substr(vb, head.find('"', vb + 9) - vb + 1);
    return "<svg x=\"" + Svg::n(x) + "\" y=\"" + Svg::n(y) + "\" width=\"" + Svg::n(w) + "\" height=\"" +
           Svg::n(h) + "\" " + viewBox + " preserveAspectRatio=\"xMidYMid meet\">" +
           doc.substr(open + 1, close - open - 1) + "</svg>";
}
}  // namespace

std::string ScenePainter::splash(const TsvTable& locations, const TsvTable& fish, double w, double h) {
    Svg s(w, h);
    s.raw(inner(LocationPainter::scene(locations, 1, w, h), 0, 0, w, h));
    // Warm light from the top, and a fish leaping out of the water in the middle.
    s.rect(0, 0, w, h, 0, s.linear(0, 0, 0, h, {{0, "#ffd9a0", 0.35}, {0.5, "#ffd9a0", 0}}));
    double fw = w * 0.8, fh = fw / 2;
    // Row 0 stands in when no fish has id 18.
    size_t row = 0;
    for (size_t r = 0; r < fish.rows(); ++r)
        if (static_cast<int>(fish.number(r, "id")) == 18)
            row = r;
    double cx = w / 2, cy = h * 0.5;
    // The fish turns 24 degrees counter-clockwise about the centre of its own box. The group must
    // be closed before the rings are drawn, or they would tilt as well.
    s.group("transform=\"rotate(-24 " + P(cx, cy) + ")\"");
    s.raw(inner(FishPainter::paint(fish, row), cx - fw / 2, cy - fh / 2, fw, fh));
    s.end();
    double wy = h * 0.62;
    // The rings widen and fade: horizontal radii of 0.12, 0.20 and 0.28 of the width go with
    // opacities of 0.8, 0.58 and 0.36.
    for (int i = 0; i < 3; ++i)
        s.ellipse(cx + w * 0.05, wy, w * (0.12 + 0.08 * i), w * (0.025 + 0.016 * i), "", "#ffffff",
                  std::max(2.0, w * 0.006), "opacity=\"" + Svg::n(0.8 - 0.22 * i) + "\"");
    for (int i = 0; i < 9; ++i) {
        // The angle is negative because y grows downwards, which puts the drops above the water;
        // they fan from 0.15 to 0.79 of a half turn.
        double a = -M_PI * (0.15 + 0.08 * i);
        s.circle(cx + w * 0.05 + std::cos(a) * w * 0.16, wy + std::sin(a) * w * 0.12,
                 w * 0.008 + (i % 3) * w * 0.003, "#ffffff", "", 0, "opacity=\"0.85\"");
    }
    return s.str();
}

std::string ScenePainter::tackleBox(bool open) {
    Svg s(440, 420);
    std::string green = "#2e8a5a", dark = "#1d5a3a";
    if (open) {
        // Lid thrown back, trays of tackle showing.
        s.path("M40,60 L400,60 L380,150 L60,150 Z",
               s.linear(0, 60, 0, 150, {{0, Svg::shade(green, 0.2)}, {1, green}}), "#123a26", 6);
        s.rect(60, 150, 320, 60, 8, "#d9c7a0", "#7a6a4a", 5);
        for (int i = 0; i < 4; ++i)
            s.rect(72 + i * 78, 160, 66, 40, 6, "#efe2c4", "#a08a60", 3);
        s.circle(105, 180, 12, "#ff3b2f");
        s.path("M182,170 q10,30 -6,24", "", "#c8d0d8", 6);
        s.ellipse(260, 180, 22, 10, "#f2b824");
        s.path("M330,170 l10,18 l-20,0 Z", "#7a3fc4");
    }
    // The bottom edge stays at 400 in both states; only the top moves, from 130 when shut to 200
    // when open, to make room for the trays.
    double top = open ? 200 : 130;
    s.rect(30, top, 380, 400 - top, 24, s.linear(0, top, 0, 400, {{0, Svg::shade(green, 0.25)}, {1, dark}}),
           "#123a26", 6);
    s.rect(30, top + 30, 380, 16, 0, Svg::shade(green, -0.3));
    s.rect(190, top + 20, 60, 40, 8, "#e0b33a", "#8a6a14", 4);
    // The closed lid comes after the body because it spans y 100 to 160 and has to cover the
    // body's top edge at 130 and the upper end of the clasp.
    if (!open) {
        s.rect(24, 100, 392, 60, 22, s.linear(0, 100, 0, 160, {{0, Svg::shade(green, 0.35)}, {1, green}}),
               "#123a26", 6);
        s.path("M160,100 Q160,50 220,50 Q280,50 280,100", "", "#1d252c", 18);
    }
    s.rect(60, top + 70, 320, 12, 6, "#ffffff", "", 0, "opacity=\"0.18\"");
    return s.str();
}

// Built from back to front, with overlaps that rely on this order: the head reaches down to y 480
// over a neck that starts at 440, and the hat, drawn last, hides the top of the head.
std::string ScenePainter::character() {
    Svg s(540, 760);
    std::string skin = "#f2c9a0", coat = "#3f7f4f", hat = "#c9a46a";
    s.path("M60,760 Q70,520 270,500 Q470,520 480,760 Z",
           s.linear(0, 500, 0, 760, {{0, Svg::shade(coat, 0.15)}, {1, Svg::shade(coat, -0.25)}}), "#1d3a26",
           6);
    s.path("M200,520 L270,640 L340,520", "", "#e8e0cc", 26);
    for (int i = 0; i < 3; ++i)
        s.circle(270, 580 + i * 50, 10, "#e0b33a");
    s.rect(110, 600, 90, 70, 10, Svg::shade(coat, -0.2), "#1d3a26", 4);
    s.rect(340, 600, 90, 70, 10, Svg::shade(coat, -0.2), "#1d3a26", 4);
    s.rect(240, 440, 60, 80, 20, Svg::shade(skin, -0.1));
    s.ellipse(270, 330, 130, 150,
              s.radial(240, 290, 170, {{0, Svg::shade(skin, 0.15)}, {1, Svg::shade(skin, -0.12)}}), "#8a5a3a",
              5);
    s.ellipse(140, 340, 22, 36, skin, "#8a5a3a", 4);
    s.ellipse(400, 340, 22, 36, skin, "#8a5a3a", 4);
    // Beard and moustache.
    s.path("M150,360 Q160,500 270,520 Q380,500 390,360 Q340,430 270,420 Q200,430 150,360 Z", "#f4f4f0",
           "#b8b8b0", 4);
    s.path("M200,400 Q240,380 270,396 Q300,380 340,400 Q300,420 270,410 Q240,420 200,400 Z", "#e8e8e4",
           "#b8b8b0", 3);
    s.circle(220, 320, 16, "#ffffff");
    s.circle(320, 320, 16, "#ffffff");
    // Both pupils sit 4 right of and 2 below the centre of the white, which turns the gaze
    // slightly to the right.
    s.circle(224, 322, 9, "#2a2a2a");
    s.circle(324, 322, 9, "#2a2a2a");
    s.path("M196,290 Q220,278 244,290 M296,290 Q320,278 344,290", "", "#c8c8c0", 8);
    s.ellipse(270, 360, 24, 20, Svg::shade(skin, -0.15));
    s.ellipse(180, 370, 22, 12, "#f28a8a", "", 0, "opacity=\"0.5\"");
    s.ellipse(360, 370, 22, 12, "#f28a8a", "", 0, "opacity=\"0.5\"");
    // A battered hat with a fly hooked in the band.
    s.ellipse(270, 220, 210, 46, Svg::shade(hat, -0.2), "#6a4a26", 5);
    s.path("M140,220 Q150,90 270,84 Q390,90 400,220 Z",
           s.linear(0, 84, 0, 220, {{0, Svg::shade(hat, 0.2)}, {1, hat}}), "#6a4a26", 5);
    s.rect(146, 182, 248, 26, 8, "#8a3a2a");
    s.path("M350,176 q24,-30 40,-6 q-16,4 -30,20 Z", "#3aa0e0", "#1d4a66", 3);
    return s.str();
}

std::string ScenePainter::questArrow() {
    Svg s(300, 200);
    std::string d = "M10,70 L170,70 L170,16 L290,100 L170,184 L170,130 L10,130 Z";
    // The same outline is drawn twice, and this first copy, 6 lower, becomes the shadow. Its
    // lowest point, 190, still fits the canvas height of 200.
    s.path(d, "#000000", "", 0, "opacity=\"0.3\" transform=\"translate(0,6)\"");
    s.path(d, s.linear(0, 16, 0, 184, {{0, "#ffd36b"}, {1, "#e09a1a"}}), "#8a5a10", 6);
    return s.str();
}

}  // namespace art
