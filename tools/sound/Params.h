#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/sound/Curve.h"

namespace soundsynth {

// One parameter as written in a recipe: a number, a list "a,b,c", a curve "t:v,t:v" or a word.
struct ParamValue {
    enum class Type { Number, List, Curve, Word };
    Type type = Type::Number;
    // Number: one entry; List: the entries; Curve: time, value, time, value, ...
    std::vector<double> numbers;
    std::string word;
};

// The parameters of an instrument or a note, by name. Readers give the default the sound uses when the
// recipe does not set the parameter.
class Params {
  public:
    // Sets (or replaces) one parameter.
    void set(const std::string& name, ParamValue value);
    // True when the parameter was given.
    bool has(const std::string& name) const;
    // These parameters with every parameter of `over` written on top.
    Params overlaidWith(const Params& over) const;

    // The number (the first entry of a list or curve), or `fallback`.
    double number(const std::string& name, double fallback) const;
    // The list (a single number is a list of one), or `fallback`.
    std::vector<double> list(const std::string& name, std::vector<double> fallback = {}) const;
    // The parameter as a curve over the note's life (a number is a flat curve), or flat at `fallback`.
    Curve curve(const std::string& name, double fallback, bool logarithmic) const;
    // The word, or `fallback`.
    std::string word(const std::string& name, const std::string& fallback) const;

    // Every parameter, by name.
    const std::map<std::string, ParamValue>& all() const { return values_; }

  private:
    std::map<std::string, ParamValue> values_;
};

}  // namespace soundsynth
