#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace art {

/// A colour stop of a gradient: offset 0..1, colour "#rrggbb", opacity 0..1.
struct Stop {
    double offset;
    std::string colour;
    double opacity = 1.0;
};

/// Builds the text of one SVG document drawn in pixels of the group "BIG" (1080-wide screens).
class Svg {
  public:
    /// Starts a document of w x h pixels.
    Svg(double w, double h);

    double width() const { return w_; }
    double height() const { return h_; }

    /// Defines a linear gradient from (x1, y1) to (x2, y2) in user space and returns "url(#id)".
    std::string linear(double x1, double y1, double x2, double y2, const std::vector<Stop>& stops);
    /// Defines a radial gradient centred at (cx, cy) with radius r (user space) and returns "url(#id)".
    std::string radial(double cx, double cy, double r, const std::vector<Stop>& stops, double fx = -1,
                       double fy = -1);
    /// Defines a Gaussian blur filter and returns "url(#id)" (use sparingly: blurs are slow to render).
    std::string blur(double deviation);
    /// Defines a clip path from raw SVG shapes and returns "url(#id)".
    std::string clip(const std::string& shapes);

    /// Appends raw SVG elements.
    Svg& raw(const std::string& text);
    /// A path with fill and optional stroke; `extra` is added to the element's attributes.
    Svg& path(const std::string& d, const std::string& fill, const std::string& stroke = "",
              double strokeWidth = 0, const std::string& extra = "");
    Svg& rect(double x, double y, double w, double h, double r, const std::string& fill,
              const std::string& stroke = "", double strokeWidth = 0, const std::string& extra = "");
    Svg& circle(double cx, double cy, double r, const std::string& fill, const std::string& stroke = "",
                double strokeWidth = 0, const std::string& extra = "");
    Svg& ellipse(double cx, double cy, double rx, double ry, const std::string& fill,
                 const std::string& stroke = "", double strokeWidth = 0, const std::string& extra = "");
    /// Opens a group with the given attributes (e.g. transform, opacity, clip-path); close it with `end`.
    Svg& group(const std::string& attributes);
    Svg& end();

    /// The finished document.
    std::string str() const;

    /// A number written compactly for SVG.
    static std::string n(double v);
    /// The colour mixed `t` (0..1) of the way from `a` to `b`, both "#rrggbb".
    static std::string mix(const std::string& a, const std::string& b, double t);
    /// The colour made lighter (t > 0, toward white) or darker (t < 0, toward black).
    static std::string shade(const std::string& c, double t);
    /// A colour from hue (degrees), saturation and lightness (0..1).
    static std::string hsl(double h, double s, double l);

  private:
    double w_, h_;
    int nextId_ = 0;
    std::ostringstream defs_;
    std::ostringstream body_;
    std::string id(const char* prefix);
};

}  // namespace art
