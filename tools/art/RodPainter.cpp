/*
 * Draws the rod as a stack of SVG pictures, one per segment, and returns them as frame sources for
 * a sheet. The height table and the taper function drive the loop: the first segment gets the
 * detailed handle, the rest a plain tapered blank with a guide or tip ring where needed. A
 * separate picture of tilt arrows closes the list. Nothing is kept between calls.
 */
#include "tools/art/RodPainter.h"

#include <cmath>
#include <string>

#include "tools/art/Svg.h"

namespace art {

const int RodPainter::kLengths[30] = {302, 34, 44, 39, 38, 32, 22, 29, 32, 30, 32, 26, 15, 18, 21,
                                      22,  21, 18, 11, 14, 12, 15, 17, 14, 15, 13, 12, 13, 10, 10};

namespace {

// Blank width (720-wide window pixels) at the butt end of segment i; the rod tapers to the tip.
double blankWidth(int i) {
    // The taper runs from 15 at i = 0 to 4 at i = 30. The last segment asks for i + 1 = 30, so the
    // formula has to hold one past the final index.
    return 15.0 - 11.0 * std::pow(i / 30.0, 0.8);
}

}  // namespace

std::vector<FrameSource> RodPainter::sheet() {
    std::vector<FrameSource> out;
    for (int i = 0; i < 30; ++i) {
        double h = kLengths[i];
        if (i == 0) {
            double w = 34;
            Svg s(w, h);
            std::string cork = s.linear(0, 0, w, 0, {{0, "#b07a45"}, {0.35, "#e2b27a"}, {1, "#8a5a30"}});
            std::string metal = s.linear(0, 0, w, 0, {{0, "#5a6470"}, {0.4, "#dfe6ec"}, {1, "#3a424c"}});
            std::string eva = s.linear(0, 0, w, 0, {{0, "#1d1d22"}, {0.4, "#4a4a55"}, {1, "#121216"}});
            s.rect(2, h - 20, w - 4, 20, 5, eva);                // butt cap
            s.rect(1, h * 0.45, w - 2, h * 0.55 - 18, 8, cork);  // rear grip
            for (double y = h * 0.47; y < h - 24; y += 9)
                s.rect(3, y, w - 6, 1.5, 0, "#8a5a30", "", 0, "opacity=\"0.4\"");
            s.rect(3, h * 0.3, w - 6, h * 0.16, 3, metal);  // reel seat
            s.rect(1, h * 0.28, w - 2, 8, 3, "#2a2f36");
            s.rect(1, h * 0.45 - 4, w - 2, 8, 3, "#2a2f36");
            s.rect(4, h * 0.08, w - 8, h * 0.2, 7, eva);  // fore grip
            s.rect(7, 0, w - 14, h * 0.1, 3,
                   s.linear(0, 0, w, 0, {{0, "#cfcfcf"}, {0.4, "#ffffff"}, {1, "#9a9a9a"}}));
            // The flags keep the picture at full scale in every group and untrimmed, because its
            // height has to stay equal to the table's.
            out.push_back({"rod_0.png", s.str(), true, false});
            continue;
        }
        double b0 = blankWidth(i), b1 = blankWidth(i + 1);
        // The picture is 2.4 times as wide as the blank to leave room for a guide at its side:
        // segment 1 has a blank of about 14.3 and gets 35.
        double w = std::ceil(b0 * 2.4);
        Svg s(w, h);
        double cx = w / 2;
        std::string blank =
            s.linear(cx - b0 / 2, 0, cx + b0 / 2, 0, {{0, "#b9b9b9"}, {0.35, "#ffffff"}, {1, "#8c8c8c"}});
        // The top edge has the width the next segment starts with, so the stacked outline is
        // continuous. Running half a unit past both ends keeps the end rows covered instead of
        // blended with transparency.
        s.path("M" + Svg::n(cx - b0 / 2) + "," + Svg::n(h + 0.5) + " L" + Svg::n(cx - b1 / 2) + ",-0.5 L" +
                   Svg::n(cx + b1 / 2) + ",-0.5 L" + Svg::n(cx + b0 / 2) + "," + Svg::n(h + 0.5) + " Z",
               blank);
        bool guide = i == 6 || i == 12 || i == 18;
        if (guide) {
            double gy = i == 18 ? h * 0.8 : h - 3;  // guides sit where the line's guide points are taken
            double gx = cx - w * (i == 18 ? 0.35 : 0.38);
            s.rect(cx - b0 * 0.7, gy - 4, b0 * 1.4, 8, 2, "#d8d8d8");
            s.path("M" + Svg::n(cx - b0 / 2) + "," + Svg::n(gy) + " L" + Svg::n(gx + 2) + "," + Svg::n(gy),
                   "", "#cfcfcf", 2);
            s.circle(gx, gy, std::max(2.0, w * 0.1), "", "#f2f2f2", 1.6);
        }
        if (i == 29) {
            s.circle(cx, 3, 2.5, "", "#f2f2f2", 1.4);
        }
        out.push_back({"rod_" + std::to_string(i) + ".png", s.str(), true, false});
    }
    // A hint for tilting the rod: curved arrows left and right.
    Svg a(360, 180);
    // The sign mirrors the arrow about x = 180: -1 runs from 140 to 30, +1 from 220 to 330.
    for (int side = -1; side <= 1; side += 2) {
        double x0 = 180 + side * 40, x1 = 180 + side * 150;
        a.path("M" + Svg::n(x0) + ",120 Q" + Svg::n((x0 + x1) / 2) + ",40 " + Svg::n(x1) + ",110", "",
               "#1d4a66", 26, "opacity=\"0.5\"");
        a.path("M" + Svg::n(x0) + ",120 Q" + Svg::n((x0 + x1) / 2) + ",40 " + Svg::n(x1) + ",110", "",
               "#ffffff", 18);
        a.path("M" + Svg::n(x1 - side * 30) + ",82 L" + Svg::n(x1 + side * 6) + ",122 L" +
                   Svg::n(x1 - side * 42) + ",136 Z",
               "#ffffff", "#1d4a66", 4);
    }
    out.push_back({"rod_arrows_0.png", a.str(), false, true});
    return out;
}

}  // namespace art
