/*
 * Stores parameters by name and converts them on reading. A reader that finds no entry, or one it
 * cannot use, returns the caller's fallback rather than failing.
 */
#include "tools/sound/Params.h"

namespace soundsynth {

void Params::set(const std::string& name, ParamValue value) {
    values_[name] = std::move(value);
}

bool Params::has(const std::string& name) const {
    return values_.count(name) != 0;
}

// Works on a copy, so neither operand changes; a name present in both takes its value from over.
Params Params::overlaidWith(const Params& over) const {
    Params merged = *this;
    for (const auto& [name, value] : over.values_) {
        merged.values_[name] = value;
    }
    return merged;
}

double Params::number(const std::string& name, double fallback) const {
    auto it = values_.find(name);
    if (it == values_.end() || it->second.numbers.empty()) {
        return fallback;
    }
    const ParamValue& v = it->second;
    // Curve numbers alternate time and value, so the first value is at index 1.
    return v.type == ParamValue::Type::Curve ? v.numbers[1] : v.numbers[0];
}

std::vector<double> Params::list(const std::string& name, std::vector<double> fallback) const {
    auto it = values_.find(name);
    if (it == values_.end() || it->second.type == ParamValue::Type::Word) {
        return fallback;
    }
    // A curve comes back as its raw time and value pairs.
    return it->second.numbers;
}

Curve Params::curve(const std::string& name, double fallback, bool logarithmic) const {
    auto it = values_.find(name);
    if (it == values_.end() || it->second.numbers.empty()) {
        return Curve(fallback);
    }
    const ParamValue& v = it->second;
    if (v.type == ParamValue::Type::Curve) {
        return Curve(v.numbers, logarithmic);
    }
    // The flat constructor stores the value as it is, so logarithmic has no bearing here.
    return Curve(v.numbers[0]);
}

std::string Params::word(const std::string& name, const std::string& fallback) const {
    auto it = values_.find(name);
    return it == values_.end() || it->second.type != ParamValue::Type::Word ? fallback : it->second.word;
}

}  // namespace soundsynth
