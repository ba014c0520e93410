#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

/// One value of an XML property list ("<dict>", "<array>", "<string>", "<integer>", "<real>", "<true/>",
/// "<false/>", "<date>" and "<data>" kept as strings). Dictionaries keep their keys in file order.
struct PlistValue {
    enum class Kind { None, Dict, Array, String, Integer, Real, Bool };
    Kind kind = Kind::None;
    std::string text;
    double number = 0.0;
    bool flag = false;
    std::vector<std::pair<std::string, PlistValue>> dict;
    std::vector<PlistValue> array;

    // Declared here and defined where PlistValue is complete: the members hold PlistValue itself, which
    // some standard libraries cannot instantiate inside the class.
    PlistValue();
    PlistValue(const PlistValue&);
    PlistValue(PlistValue&&) noexcept;
    PlistValue& operator=(const PlistValue&);
    PlistValue& operator=(PlistValue&&) noexcept;
    ~PlistValue();

    /// The member `key` of a dictionary, or null (also for non-dictionaries).
    const PlistValue* find(std::string_view key) const;
    /// The value as a string ("" for containers; numbers and booleans in their text form).
    std::string asString() const;
    /// The value as a number (strings are parsed; true is 1).
    double asNumber() const;
    /// The value as a boolean (numbers: non-zero; strings "true"/"1").
    bool asBool() const;
};

/// Parses a property list document. Returns false and sets `error` (with the line) on malformed XML.
bool parsePlist(std::string_view xml, PlistValue& root, std::string& error);

/// "{x,y}" as a point; missing numbers read as 0.
Vec2 plistPoint(std::string_view text);
/// "{w,h}" as a size.
Size plistSize(std::string_view text);
/// "{{x,y},{w,h}}" as a rectangle.
Rect plistRect(std::string_view text);

}  // namespace engine
