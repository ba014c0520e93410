/*
 * Builds the SVG text of one fish, nose to the left, from a row of the shape table. Nearly all
 * positions are shares of the body length L and body height h around the centre line yc, so
 * changing either reshapes the whole fish. Later shapes cover earlier ones: the tail and most fins
 * come first so that the body hides their roots, then markings clipped to the body, then the
 * outline, gill, pectoral fin, eye and mouth. Words in the table choose between variants, and an
 * unknown word falls through to a plain one.
 */
#include "tools/art/FishPainter.h"

#include <algorithm>
#include <cmath>

#include "tools/art/Rng.h"
#include "tools/art/Svg.h"

namespace art {

namespace {
// Formats a coordinate pair for path data; it also serves for relative offsets.
std::string P(double x, double y) {
    return Svg::n(x) + "," + Svg::n(y);
}
}  // namespace

std::string FishPainter::paint(const TsvTable& t, size_t row) {
    const double W = kWidth, H = kHeight;
    int id = static_cast<int>(t.number(row, "id", 1));
    // The seed depends on the id alone. Only the scattered markings draw from it, so an extra draw
    // among them moves the marks that follow.
    Rng rng(static_cast<uint64_t>(id) * 131 + 5);
    // Body height as a share of body length. The limits keep extreme table values drawable.
    double depth = std::clamp(t.number(row, "depth", 0.3), 0.06, 0.75);
    double hump = std::clamp(t.number(row, "hump", 0.38), 0.2, 0.55);
    double snout = std::clamp(t.number(row, "snout", 0.0), 0.0, 1.0);
    // back has to be read before mark, whose default is derived from it.
    std::string back = t.get(row, "back", "#4a6a7a"), side = t.get(row, "side", "#9fb8c0"),
                belly = t.get(row, "belly", "#eef2ea"), fin = t.get(row, "fin", "#c0a080"),
                mark = t.get(row, "mark_colour", Svg::shade(back, -0.3)),
                marks = t.get(row, "markings", "plain"), tail = t.get(row, "tail", "fork"),
                mouth = t.get(row, "mouth", "terminal"), dorsal = t.get(row, "dorsal", "single"),
                eyeRing = t.get(row, "eye", "#d8b040");
    Svg s(W, H);
    // Long thin fish get more length for the body and a smaller tail.
    double L = W * (depth < 0.12 ? 0.86 : 0.74);
    // Centres the body, then moves all but the thinnest fish left to make room for the tail. With
    // W 1000 and L 740 this gives 130 - 70 + 10 = 70.
    double x0 = (W - L) / 2 - (depth < 0.12 ? 0 : W * 0.07) + 10;
    double yc = H * 0.52;
    // Capped so that a deep fish still leaves space for its fins above and below.
    double h = std::min(L * depth, H * 0.7);
    // The lower limit stops slim fish from getting a thread-like tail stalk: L 860 and h 86 give
    // 30.1 instead of 13.8.
    double xn = x0, xp = x0 + L * 0.86,
           ph = std::max(h * 0.16, L * 0.035);  // nose, peduncle, its half height
    double xm = x0 + L * hump;
    // The back rises further from the centre line than the belly drops, so yc is not the middle of
    // the body.
    double top = yc - h * 0.55, bot = yc + h * 0.45;
    // Moves the nose with the mouth type; the body path, eye and mouth all follow this height.
    double noseY = yc + h * (mouth == "down" ? 0.12 : mouth == "up" ? -0.14 : 0.0);
    std::string outline = Svg::shade(back, -0.45);
    // Tail fin.
    double tx = xp + L * 0.02, tl = L * (depth < 0.12 ? 0.08 : 0.2), th = std::max(h * 0.62, L * 0.15);
    // Each tail starts and ends on the stalk at plus and minus ph. The body reaches L * 0.04 past
    // xp and the tail starts at most L * 0.02 past it, so the joint is covered.
    std::string tailD;
    if (tail == "round")
        tailD = "M" + P(tx, yc - ph) + " C" + P(tx + tl * 1.2, yc - th) + " " + P(tx + tl * 1.3, yc + th) +
                " " + P(tx, yc + ph) + " Z";
    else if (tail == "square")
        tailD = "M" + P(tx, yc - ph) + " L" + P(tx + tl, yc - th * 0.85) + " Q" + P(tx + tl * 1.08, yc) +
                " " + P(tx + tl, yc + th * 0.85) + " L" + P(tx, yc + ph) + " Z";
    else if (tail == "point")
        tailD = "M" + P(tx - L * 0.05, yc - ph) + " Q" + P(tx + tl * 0.6, yc - ph * 1.2) + " " +
                P(tx + tl * 1.3, yc) + " Q" + P(tx + tl * 0.6, yc + ph * 1.2) + " " +
                P(tx - L * 0.05, yc + ph) + " Z";
    else {
        // How far back the middle of the rear edge lies. For a tail length of 100 it is at 85 or
        // 55 while the tips are at 105, so the smaller value cuts the deeper fork.
        double notch = tail == "lunate" ? 0.85 : 0.55;
        tailD = "M" + P(tx, yc - ph) + " Q" + P(tx + tl * 0.5, yc - th * 0.6) + " " +
                P(tx + tl * 1.05, yc - th) + " Q" + P(tx + tl * 0.75, yc - th * 0.3) + " " +
                P(tx + tl * notch, yc) + " Q" + P(tx + tl * 0.75, yc + th * 0.3) + " " +
                P(tx + tl * 1.05, yc + th) + " Q" + P(tx + tl * 0.5, yc + th * 0.6) + " " + P(tx, yc + ph) +
                " Z";
    }
    // One gradient shared by the tail and the other fins.
    std::string finFill =
        s.linear(0, yc - th, 0, yc + th, {{0, Svg::shade(fin, -0.15)}, {1, Svg::shade(fin, 0.15)}});
    s.path(tailD, finFill, Svg::shade(fin, -0.45), 3, "opacity=\"0.95\"");
    // Seven rays fan out from the stalk; the one at r 0 runs along the centre line.
    for (int r = -3; r <= 3; ++r)
        s.path("M" + P(tx + 4, yc + r * ph * 0.25) + " L" + P(tx + tl * 0.85, yc + r * th * 0.28), "",
               Svg::shade(fin, -0.35), 1.6, "opacity=\"0.5\"");
    // Dorsal fins (behind the body).
    auto finPath = [&](double a, double b, double height, double lean) {
        // The foot of the fin sinks with its distance from the deepest point, because the back
        // slopes away there. At 0.2 L from xm it sinks by 5% of the height between back and centre
        // line.
        return "M" + P(a, top + (yc - top) * 0.25 * std::abs(a - xm) / L) + " Q" +
               P(a + (b - a) * 0.3 + lean, top - height) + " " + P(b + lean * 0.5, top - height * 0.35) +
               " L" + P(b, top + (yc - top) * 0.25 * std::abs(b - xm) / L + 4) + " Z";
    };
    double dh = std::max(h * 0.35, L * 0.07);
    if (dorsal == "long") {
        s.path("M" + P(x0 + L * 0.22, top + h * 0.06) + " Q" + P(x0 + L * 0.5, top - dh * 0.8) + " " +
                   P(xp, yc - ph - 2) + " L" + P(xp - 20, yc - ph + 6) + " Z",
               finFill, Svg::shade(fin, -0.45), 3);
    } else if (dorsal == "double" || dorsal == "spiny") {
        // Both variants share these two fins; the spiny one adds rays over the first.
        s.path(finPath(x0 + L * 0.28, x0 + L * 0.5, dh * 1.1, 10), finFill, Svg::shade(fin, -0.45), 3);
        s.path(finPath(x0 + L * 0.55, x0 + L * 0.74, dh * 0.8, 8), finFill, Svg::shade(fin, -0.45), 3);
        if (dorsal == "spiny")
            for (int i = 0; i < 6; ++i) {
                double x = x0 + L * (0.3 + 0.035 * i);
                // The third ray is tallest at 0.9 dh and each step away loses 0.08, so the last
                // reaches 0.66. The rays stand between 30% and 47.5% of L, within the first fin.
                s.path("M" + P(x, top + 6) + " L" + P(x + 6, top - dh * (0.9 - 0.08 * std::abs(i - 2))), "",
                       "#3a2a2a", 2.5);
            }
    } else if (dorsal != "none") {
        // Also the choice for any unlisted word; only "none" leaves the back bare.
        s.path(finPath(x0 + L * 0.38, x0 + L * 0.6, dh, 14), finFill, Svg::shade(fin, -0.45), 3);
        if (dorsal == "adipose")
            s.ellipse(x0 + L * 0.77, top + h * 0.2, L * 0.03, h * 0.09, finFill);
    }
    // Anal and pelvic fins.
    s.path("M" + P(x0 + L * 0.62, bot - h * 0.05) + " Q" + P(x0 + L * 0.7, bot + dh * 0.7) + " " +
               P(x0 + L * 0.76, bot + dh * 0.5) + " L" + P(x0 + L * 0.76, bot - h * 0.12) + " Z",
           finFill, Svg::shade(fin, -0.45), 3);
    s.path("M" + P(x0 + L * 0.4, bot - h * 0.02) + " Q" + P(x0 + L * 0.45, bot + dh * 0.75) + " " +
               P(x0 + L * 0.5, bot + dh * 0.45) + " L" + P(x0 + L * 0.48, bot - h * 0.08) + " Z",
           finFill, Svg::shade(fin, -0.45), 3);
    // The body: from the nose over the deepest point to the tail and back under the belly.
    double sn = L * 0.12 * snout;
    // Kept as a string because the same path is filled, used as the clip and stroked at the end.
    // The snout pulls the nose forward by up to 12% of L.
    std::string body = "M" + P(xn - sn, noseY) + " C" + P(xn - sn * 0.3, top + h * 0.15) + " " +
                       P(xm - L * 0.2, top) + " " + P(xm, top) + " C" + P(xm + L * 0.25, top) + " " +
                       P(xp - L * 0.08, yc - ph * 1.1) + " " + P(xp + L * 0.04, yc - ph) + " L" +
                       P(xp + L * 0.04, yc + ph) + " C" + P(xp - L * 0.08, yc + ph * 1.1) + " " +
                       P(xm + L * 0.22, bot) + " " + P(xm, bot) + " C" + P(xm - L * 0.22, bot) + " " +
                       P(xn - sn * 0.2, noseY + h * 0.3) + " " + P(xn - sn, noseY) + " Z";
    std::string bodyFill =
        s.linear(0, top, 0, bot, {{0, back}, {0.42, side}, {0.7, Svg::mix(side, belly, 0.6)}, {1, belly}});
    s.path(body, bodyFill);
    std::string clip = s.clip("<path d=\"" + body + "\"/>");
    // Markings may run over the edge of the body from here on, as the group cuts them off. It has
    // to be closed before the outline is drawn.
    s.group("clip-path=\"" + clip + "\"");
    if (marks == "bars") {
        // Bars are 28 wide at the top and 12 at the bottom, and start above the back so that the
        // clip trims them to its curve.
        for (int i = 0; i < 6; ++i) {
            double x = x0 + L * (0.28 + 0.1 * i);
            s.path("M" + P(x - 14, top - 10) + " L" + P(x + 14, top - 10) + " L" + P(x + 4, yc + h * 0.18) +
                       " L" + P(x - 8, yc + h * 0.18) + " Z",
                   mark, "", 0, "opacity=\"0.75\"");
        }
    } else if (marks == "spots" || marks == "dots") {
        // Spots are fewer and larger, and every fourth gets a pale ring. Both kinds stop just
        // below the centre line, which leaves the belly clear.
        int count = marks == "spots" ? 34 : 60;
        for (int i = 0; i < count; ++i) {
            double x = rng.range(x0 + L * 0.15, xp), y = rng.range(top, yc + h * 0.15);
            double r = marks == "spots" ? rng.range(4, 8) : rng.range(2, 4);
            s.circle(x, y, r, mark, "", 0, "opacity=\"0.85\"");
            if (marks == "spots" && i % 4 == 0)
                s.circle(x, y, r + 3, "", "#ffffff", 2, "opacity=\"0.5\"");
        }
    } else if (marks == "stripe") {
        s.path("M" + P(x0 + L * 0.15, yc - h * 0.05) + " Q" + P(x0 + L * 0.5, yc - h * 0.12) + " " +
                   P(xp + 30, yc - 4) + " L" + P(xp + 30, yc + 10) + " Q" + P(x0 + L * 0.5, yc + h * 0.1) +
                   " " + P(x0 + L * 0.15, yc + h * 0.1) + " Z",
               mark, "", 0, "opacity=\"0.7\"");
    } else if (marks == "blotches" || marks == "marbled") {
        for (int i = 0; i < 26; ++i) {
            double x = rng.range(x0 + L * 0.18, xp), y = rng.range(top, bot - h * 0.2);
            // Marbling stretches the blotches sideways by 1.6. Each one is turned about its own
            // centre, so it stays where it was placed.
            s.ellipse(
                x, y, rng.range(7, 16) * (marks == "marbled" ? 1.6 : 1), rng.range(4, 8), mark, "", 0,
                "opacity=\"0.7\" transform=\"rotate(" + Svg::n(rng.range(-20, 20)) + " " + P(x, y) + ")\"");
        }
    } else if (marks == "scales") {
        double sr = std::max(10.0, h * 0.09);
        // Odd rows shift by half a column to overlap like tiles. With sr 20 the rows are 18 apart,
        // the columns 24 and the shift 12.
        for (double y = top; y < bot; y += sr * 0.9)
            for (double x = x0 + L * 0.22 + (static_cast<int>((y - top) / (sr * 0.9)) % 2) * sr * 0.6; x < xp;
                 x += sr * 1.2)
                s.path("M" + P(x - sr * 0.6, y) + " Q" + P(x, y + sr * 0.7) + " " + P(x + sr * 0.6, y), "",
                       mark, 1.8, "opacity=\"0.35\"");
    } else if (marks == "golden") {
        // Uses a fixed pale glow instead of the mark colour. Words without a branch, such as
        // "plain", add nothing.
        s.ellipse(xm, yc - h * 0.1, L * 0.3, h * 0.25, "#fff2a0", "", 0, "opacity=\"0.35\"");
    }
    // Lateral line and a soft highlight along the back.
    s.path(
        "M" + P(x0 + L * 0.2, yc - h * 0.12) + " Q" + P(x0 + L * 0.55, yc - h * 0.08) + " " + P(xp + 20, yc),
        "", Svg::shade(side, -0.35), 2.2, "opacity=\"0.5\"");
    s.ellipse(xm, top + h * 0.16, L * 0.26, h * 0.08, "#ffffff", "", 0, "opacity=\"0.18\"");
    s.end();
    // Drawn after the clip group ends, since the clip would cut away the outer half of the stroke.
    // It also tidies the edge where markings were trimmed.
    s.path(body, "", outline, 3.5);
    // Gill cover, pectoral fin, eye and mouth.
    double gx = xn + L * 0.2 - sn * 0.2;
    s.path(
        "M" + P(gx, top + h * 0.22) + " Q" + P(gx + L * 0.045, yc) + " " + P(gx - L * 0.01, bot - h * 0.15),
        "", Svg::shade(side, -0.45), 3, "opacity=\"0.7\"");
    // Unlike the other fins this one comes after the body, so it lies on the flank just behind the
    // gill.
    s.path("M" + P(gx + L * 0.03, yc + h * 0.08) + " Q" + P(gx + L * 0.1, yc + h * 0.02) + " " +
               P(gx + L * 0.16, yc + h * 0.22) + " Q" + P(gx + L * 0.08, yc + h * 0.26) + " " +
               P(gx + L * 0.03, yc + h * 0.16) + " Z",
           finFill, Svg::shade(fin, -0.45), 2.5, "opacity=\"0.9\"");
    // The eye keeps at least 12 above the nose line, even on very slim fish.
    double ex = xn + L * 0.085 - sn * 0.3, ey = noseY - std::max(h * 0.14, 12.0);
    // Limits the eye on extreme bodies: h 222 would give 18.9 and becomes 17, h 60 would give 5.1
    // and becomes 9.
    double er = std::clamp(h * 0.085, 9.0, 17.0);
    s.circle(ex, ey, er, "#ffffff", eyeRing, er * 0.35);
    s.circle(ex - er * 0.12, ey, er * 0.55, "#141414");
    s.circle(ex - er * 0.3, ey - er * 0.3, er * 0.2, "#ffffff");
    // Starts slightly inside the tip of the nose, so the mouth line meets the outline.
    double mx = xn - sn + 4;
    if (mouth == "beak") {
        s.path("M" + P(mx, noseY) + " L" + P(mx + L * 0.14, noseY + 3), "", outline, 3);
        for (int i = 0; i < 5; ++i)
            s.path("M" + P(mx + 8 + i * 12, noseY + 1) + " l3,6", "", "#ffffff", 2);
    } else if (mouth == "sucker") {
        s.circle(mx + 6, noseY + h * 0.08, std::max(6.0, h * 0.05), "#7a3a3a", outline, 2);
    } else {
        // Positive values bend the line downwards. Barbels and whiskers also come through here and
        // get the nearly level mouth.
        double dy = mouth == "up" ? -10 : mouth == "down" ? 10 : 3;
        s.path("M" + P(mx, noseY) + " Q" + P(mx + L * 0.03, noseY + dy) + " " +
                   P(mx + L * 0.06, noseY + dy * 0.6),
               "", outline, 3);
        s.path("M" + P(mx - 2, noseY - 2) + " q-4,2 0,5", "", Svg::shade(back, -0.2), 6, "opacity=\"0.6\"");
    }
    // A separate test, because these two are added to the mouth already drawn. With L 740 the
    // length is about 163 for whiskers and 59 for barbels.
    if (mouth == "barbels" || mouth == "whiskers") {
        double len = mouth == "whiskers" ? L * 0.22 : L * 0.08;
        s.path("M" + P(mx + 6, noseY + 2) + " q" + P(-len * 0.4, len * 0.2) + " " + P(-len * 0.2, len * 0.6),
               "", outline, 3);
        s.path("M" + P(mx + 12, noseY + 4) + " q" + P(-len * 0.1, len * 0.3) + " " + P(len * 0.1, len * 0.7),
               "", outline, 3);
    }
    return s.str();
}

}  // namespace art
