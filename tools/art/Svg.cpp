/*
 * Builds an SVG document as text in two streams: gradients, filters and clip paths go to `defs_`,
 * shapes to `body_`, and `str` joins them. A method that defines something returns a "url(#id)"
 * reference, which the caller then passes as a fill or inside an attribute string. Shapes are
 * appended at once, so the order of calls is the painting order, and later shapes cover earlier
 * ones. Strings from the caller are inserted unchanged and must already be valid SVG. The colour
 * helpers are static and work on "#rrggbb" strings.
 */
#include "tools/art/Svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace art {

Svg::Svg(double w, double h) : w_(w), h_(h) {}

// One counter serves all prefixes, so an id is unique within its document: g0, r1, g2.
std::string Svg::id(const char* prefix) {
    return std::string(prefix) + std::to_string(nextId_++);
}

// Two decimals, then trailing zeros and a bare point are cut: "1.50" becomes "1.5" and "100.00"
// becomes "100". The point stops the trimming before it reaches the whole digits. -0.001 prints as
// "-0.00" and ends as "0".
std::string Svg::n(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s(buf);
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    if (s == "-0")
        s = "0";
    return s;
}

static void writeStops(std::ostringstream& o, const std::vector<Stop>& stops) {
    for (auto& s : stops)
        o << "<stop offset=\"" << Svg::n(s.offset) << "\" stop-color=\"" << s.colour << "\""
          << (s.opacity < 1 ? " stop-opacity=\"" + Svg::n(s.opacity) + "\"" : std::string()) << "/>";
}

std::string Svg::linear(double x1, double y1, double x2, double y2, const std::vector<Stop>& stops) {
    std::string i = id("g");
    defs_ << "<linearGradient id=\"" << i << "\" gradientUnits=\"userSpaceOnUse\" x1=\"" << n(x1)
          << "\" y1=\"" << n(y1) << "\" x2=\"" << n(x2) << "\" y2=\"" << n(y2) << "\">";
    writeStops(defs_, stops);
    defs_ << "</linearGradient>\n";
    return "url(#" + i + ")";
}

std::string Svg::radial(double cx, double cy, double r, const std::vector<Stop>& stops, double fx,
                        double fy) {
    std::string i = id("r");
    defs_ << "<radialGradient id=\"" << i << "\" gradientUnits=\"userSpaceOnUse\" cx=\"" << n(cx)
          << "\" cy=\"" << n(cy) << "\" r=\"" << n(r) << "\"";
    // A negative `fx` means no focal point was given; SVG then uses the centre, and `fy` is
    // ignored.
    if (fx >= 0)
        defs_ << " fx=\"" << n(fx) << "\" fy=\"" << n(fy) << "\"";
    defs_ << ">";
    writeStops(defs_, stops);
    defs_ << "</radialGradient>\n";
    return "url(#" + i + ")";
}

std::string Svg::blur(double deviation) {
    std::string i = id("f");
    // The filter region extends half the shape's box beyond each side, because a blur spreads
    // outward and is cut off at the region's edge.
    defs_ << "<filter id=\"" << i << "\" x=\"-50%\" y=\"-50%\" width=\"200%\" height=\"200%\">"
          << "<feGaussianBlur stdDeviation=\"" << n(deviation) << "\"/></filter>\n";
    return "url(#" + i + ")";
}

std::string Svg::clip(const std::string& shapes) {
    std::string i = id("c");
    defs_ << "<clipPath id=\"" << i << "\">" << shapes << "</clipPath>\n";
    return "url(#" + i + ")";
}

Svg& Svg::raw(const std::string& text) {
    body_ << text << "\n";
    return *this;
}

static std::string paint(const std::string& fill, const std::string& stroke, double sw,
                         const std::string& extra) {
    // An empty fill must be written as "none", since SVG fills a shape black when the attribute is
    // absent. A stroke needs both a colour and a positive width.
    std::string s = " fill=\"" + (fill.empty() ? std::string("none") : fill) + "\"";
    if (!stroke.empty() && sw > 0)
        s += " stroke=\"" + stroke + "\" stroke-width=\"" + Svg::n(sw) +
             "\" stroke-linejoin=\"round\" "
             "stroke-linecap=\"round\"";
    if (!extra.empty())
        s += " " + extra;
    return s;
}

Svg& Svg::path(const std::string& d, const std::string& fill, const std::string& stroke, double sw,
               const std::string& extra) {
    body_ << "<path d=\"" << d << "\"" << paint(fill, stroke, sw, extra) << "/>\n";
    return *this;
}

Svg& Svg::rect(double x, double y, double w, double h, double r, const std::string& fill,
               const std::string& stroke, double sw, const std::string& extra) {
    body_ << "<rect x=\"" << n(x) << "\" y=\"" << n(y) << "\" width=\"" << n(w) << "\" height=\"" << n(h)
          << "\"";
    if (r > 0)
        body_ << " rx=\"" << n(r) << "\"";
    body_ << paint(fill, stroke, sw, extra) << "/>\n";
    return *this;
}

Svg& Svg::circle(double cx, double cy, double r, const std::string& fill, const std::string& stroke,
                 double sw, const std::string& extra) {
    body_ << "<circle cx=\"" << n(cx) << "\" cy=\"" << n(cy) << "\" r=\"" << n(r) << "\""
          << paint(fill, stroke, sw, extra) << "/>\n";
    return *this;
}

Svg& Svg::ellipse(double cx, double cy, double rx, double ry, const std::string& fill,
                  const std::string& stroke, double sw, const std::string& extra) {
    body_ << "<ellipse cx=\"" << n(cx) << "\" cy=\"" << n(cy) << "\" rx=\"" << n(rx) << "\" ry=\"" << n(ry)
          << "\"" << paint(fill, stroke, sw, extra) << "/>\n";
    return *this;
}

Svg& Svg::group(const std::string& attributes) {
    body_ << "<g " << attributes << ">\n";
    return *this;
}

Svg& Svg::end() {
    body_ << "</g>\n";
    return *this;
}

// Only reads the streams, so drawing may go on afterwards and `str` may be called again.
std::string Svg::str() const {
    std::ostringstream o;
    o << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << n(w_) << "\" height=\"" << n(h_)
      << "\" viewBox=\"0 0 " << n(w_) << " " << n(h_) << "\">\n";
    std::string d = defs_.str();
    if (!d.empty())
        o << "<defs>\n" << d << "</defs>\n";
    o << body_.str() << "</svg>\n";
    return o.str();
}

// Expects '#' and six hex digits: "#d2452f" gives 210, 69, 47. A shorter string or one without '#'
// counts as black.
static void parseHex(const std::string& c, double rgb[3]) {
    unsigned v = 0;
    if (c.size() >= 7 && c[0] == '#')
        v = static_cast<unsigned>(std::strtoul(c.c_str() + 1, nullptr, 16));
    rgb[0] = (v >> 16) & 0xff;
    rgb[1] = (v >> 8) & 0xff;
    rgb[2] = v & 0xff;
}

// The buffer holds '#', six digits and the terminator. Clamping comes before adding 0.5, so 255
// becomes 255.5 and is cut back to 255 instead of needing a third digit.
static std::string hex(const double rgb[3]) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x",
                  static_cast<int>(std::clamp(rgb[0], 0.0, 255.0) + 0.5) & 0xff,
                  static_cast<int>(std::clamp(rgb[1], 0.0, 255.0) + 0.5) & 0xff,
                  static_cast<int>(std::clamp(rgb[2], 0.0, 255.0) + 0.5) & 0xff);
    return buf;
}

// Each channel moves in a straight line: black to white at t = 0.5 gives 127.5, rounded to 128, so
// "#808080".
std::string Svg::mix(const std::string& a, const std::string& b, double t) {
    double x[3], y[3], o[3];
    parseHex(a, x);
    parseHex(b, y);
    for (int i = 0; i < 3; ++i)
        o[i] = x[i] + (y[i] - x[i]) * t;
    return hex(o);
}

// A t of -0.35 keeps 65% of each channel, turning 200 into 130.
std::string Svg::shade(const std::string& c, double t) {
    return t >= 0 ? mix(c, "#ffffff", t) : mix(c, "#000000", -t);
}

std::string Svg::hsl(double h, double s, double l) {
    // The double fmod also brings negative angles into range: -30 becomes 330, then 330 / 360 of a
    // turn.
    h = std::fmod(std::fmod(h, 360.0) + 360.0, 360.0) / 360.0;
    // Gives one channel for a position t on the colour circle: it climbs from p to q, holds q,
    // falls back and rests at p. Red and blue read the same curve a third of a turn to either side
    // of green.
    auto f = [&](double p, double q, double t) {
        if (t < 0)
            t += 1;
        if (t > 1)
            t -= 1;
        if (t < 1.0 / 6)
            return p + (q - p) * 6 * t;
        if (t < 0.5)
            return q;
        if (t < 2.0 / 3)
            return p + (q - p) * (2.0 / 3 - t) * 6;
        return p;
    };
    // q is the highest and p the lowest channel value. Hue 0 with s = 1 and l = 0.5 gives q = 1
    // and p = 0, so "#ff0000".
    double q = l < 0.5 ? l * (1 + s) : l + s - l * s, p = 2 * l - q;
    double rgb[3] = {f(p, q, h + 1.0 / 3) * 255, f(p, q, h) * 255, f(p, q, h - 1.0 / 3) * 255};
    return hex(rgb);
}

}  // namespace art
