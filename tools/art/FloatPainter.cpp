#include "tools/art/FloatPainter.h"

#include <cmath>

#include "tools/art/Svg.h"

namespace art {

namespace {

struct Style {
    const char* tip;
    const char* band;
    const char* body;
    const char* keel;
    double bodyW, bodyH, bulge;  // body width and height below the water line, where it is widest (0..1)
};

const Style kStyles[FloatPainter::kCount] = {
    {"#ff3b2f", "#ffffff", "#2e9e5b", "#f4f0e6", 46, 170, 0.35},  // 1 classic green quill
    {"#ffb000", "#1c1c1c", "#d2452f", "#f4f0e6", 58, 140, 0.5},   // 2 egg
    {"#ff3b2f", "#ffe14d", "#2d6fd1", "#e8e0cc", 40, 210, 0.3},   // 3 slim pencil
    {"#ff6a00", "#ffffff", "#7a3fc4", "#f4f0e6", 66, 160, 0.6},   // 4 pear
    {"#ff2a6d", "#ffffff", "#1e1e1e", "#d8b070", 50, 190, 0.4},   // 5 dark waggler
    {"#ffe000", "#ff3b2f", "#e9e4d4", "#2e9e5b", 56, 150, 0.45},  // 6 ball and stick
};

std::string P(double x, double y) {
    return Svg::n(x) + "," + Svg::n(y);
}

}  // namespace

// The float drawn upright with its water line at waterY; the antenna shows 52 px above it at scale 1.
void FloatPainter::drawFloat(Svg& s, int id, double cx, double waterY, double k) {
    const Style& st = kStyles[(id - 1 + kCount) % kCount];
    double aw = 24 * k, ah = 50 * k;  // antenna above the water: no taller than the dip the game makes
    double bw = st.bodyW * k, bh = st.bodyH * k;
    double bodyTop = waterY + 8 * k, bodyBottom = bodyTop + bh, widest = bodyTop + bh * st.bulge;
    // Keel (stem) below the body.
    s.rect(cx - 5 * k, bodyBottom - 10 * k, 10 * k, 70 * k, 5 * k, st.keel, Svg::shade(st.keel, -0.5), 2 * k);
    std::string body = "M" + P(cx - aw * 0.45, bodyTop - 10 * k) + " C" +
                       P(cx - bw * 0.7, widest - bh * 0.1) + " " + P(cx - bw * 0.6, widest + bh * 0.35) +
                       " " + P(cx, bodyBottom) + " C" + P(cx + bw * 0.6, widest + bh * 0.35) + " " +
                       P(cx + bw * 0.7, widest - bh * 0.1) + " " + P(cx + aw * 0.45, bodyTop - 10 * k) + " Z";
    s.path(body,
           s.linear(cx - bw / 2, 0, cx + bw / 2, 0,
                    {{0, Svg::shade(st.body, 0.3)}, {0.45, st.body}, {1, Svg::shade(st.body, -0.35)}}),
           Svg::shade(st.body, -0.55), 3 * k);
    s.rect(cx - bw * 0.46, widest - 6 * k, bw * 0.92, 10 * k, 4 * k, Svg::shade(st.band, 0), "", 0,
           "opacity=\"0.7\"");
    // Antenna: coloured tip over a contrasting band, rounded at the top, visible above the water.
    double top = waterY - ah;
    std::string grad =
        s.linear(cx - aw / 2, 0, cx + aw / 2, 0,
                 {{0, Svg::shade(st.tip, 0.35)}, {0.5, st.tip}, {1, Svg::shade(st.tip, -0.3)}});
    s.rect(cx - aw / 2, top, aw, waterY - top + 14 * k, aw / 2, grad, Svg::shade(st.tip, -0.6), 3 * k);
    std::string bandGrad = s.linear(cx - aw / 2, 0, cx + aw / 2, 0,
                                    {{0, "#ffffff"}, {0.5, st.band}, {1, Svg::shade(st.band, -0.3)}});
    s.rect(cx - aw / 2 + 1.5 * k, waterY - ah * 0.42, aw - 3 * k, ah * 0.2, 0, bandGrad);
    s.rect(cx - aw * 0.25, top + 6 * k, aw * 0.18, ah * 0.35, aw * 0.09, "#ffffff", "", 0, "opacity=\"0.6\"");
}

std::vector<FrameSource> FloatPainter::sheet(int id) {
    std::vector<FrameSource> out;
    // The body picture's centre is the water line and the pivot of the float's tilt.
    const double bw = 140, bh = 600;
    {
        Svg s(bw, bh);
        drawFloat(s, id, bw / 2, bh / 2, 1.0);
        out.push_back({"bobber.png", s.str(), false, false});
    }
    {
        Svg s(640, bh);
        s.rect(0, bh / 2, 640, bh / 2, 0, "#ffffff");
        out.push_back({"bobber_clip.png", s.str(), false, false});
    }
    {
        Svg s(180, 70);
        s.group("transform=\"translate(0 21.9) scale(1 0.375)\"");
        s.circle(90, 35, 88,
                 s.radial(90, 35, 88, {{0, "#06202e", 0.55}, {0.6, "#06202e", 0.3}, {1, "#06202e", 0}}));
        s.end();
        out.push_back({"bobber_shadow.png", s.str(), false, false});
    }
    for (int i = 1; i <= 3; ++i) {
        Svg s(120, 120);
        double w = 5.5 - i;
        s.circle(60, 60, 56 - w, "", "#ffffff", w, "opacity=\"0.85\"");
        s.circle(60, 60, 56 - w * 2.6, "", "#0b3c55", w * 0.6, "opacity=\"0.25\"");
        out.push_back({"water_circle_" + std::to_string(i) + ".png", s.str(), false, false});
    }
    return out;
}

std::string FloatPainter::shopIcon(int id, double size) {
    Svg s(size, size);
    double k = size / 420;
    s.group("transform=\"rotate(-30 " + Svg::n(size / 2) + " " + Svg::n(size / 2) + ")\"");
    drawFloat(s, id, size / 2, size / 2 - 90 * k, k);
    s.end();
    return s.str();
}

}  // namespace art
