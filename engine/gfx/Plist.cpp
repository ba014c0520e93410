/*
 * Turns XML property list text into a tree of PlistValue nodes, and reads coordinates out of
 * strings such as "{1,2}". parsePlist resets the result and runs a PlistReader, whose methods
 * share one cursor, pos_, that only moves forward. Values are read by mutual recursion: readValue
 * takes an open tag, readValueBody limits the depth, and readValueContent fills the node and calls
 * readValue for nested ones. The first error ends the whole parse, so nothing is rewound or
 * repaired after it. The lookup and conversion methods then work on the finished tree and return a
 * default where the kind does not fit.
 */
#include "engine/gfx/Plist.h"

#include <cstdlib>

namespace engine {

namespace {

// A small XML reader that knows just what property lists use: elements, text, entities, comments,
// processing instructions and a DOCTYPE.
class PlistReader {
  public:
    // Keeps only a view, so the text must outlive the reader.
    explicit PlistReader(std::string_view xml) : xml_(xml) {}

    // Accepts a value wrapped in <plist> or a bare value element as the root. Reading stops after
    // the root element, so whatever follows it is not looked at. On failure the root may hold the
    // part read so far.
    bool parse(PlistValue& root, std::string& error) {
        skipMisc();
        std::string name;
        bool selfClosing = false;
        if (!readOpenTag(name, selfClosing)) {
            return fail(error, "no root element");
        }
        if (name == "plist") {
            if (selfClosing) {
                return fail(error, "empty plist");
            }
            skipMisc();
            if (!readValue(root, error)) {
                return false;
            }
            skipMisc();
            if (!readCloseTag("plist")) {
                return fail(error, "expected </plist>");
            }
            return true;
        }
        return readValueBody(name, selfClosing, root, error);
    }

  private:
    // Returns false so that callers can report and leave in one expression. The line number is one
    // plus the newlines before the cursor, counted only when an error happens.
    bool fail(std::string& error, const char* what) {
        int line = 1;
        // After an unterminated attribute quote the cursor stands one past the end, hence the
        // second bound.
        for (size_t i = 0; i < pos_ && i < xml_.size(); ++i) {
            line += xml_[i] == '\n';
        }
        error = std::string(what) + " at line " + std::to_string(line);
        return false;
    }

    // Near the end of the text substr gives a shorter view, which simply compares unequal. The
    // cursor itself must not be past the end, where substr throws.
    bool startsWith(std::string_view s) const { return xml_.substr(pos_, s.size()) == s; }

    void skipSpace() {
        while (pos_ < xml_.size() &&
               (xml_[pos_] == ' ' || xml_[pos_] == '\t' || xml_[pos_] == '\n' || xml_[pos_] == '\r')) {
            ++pos_;
        }
    }

    // An unterminated construct swallows the rest of the text; the next tag read then fails and
    // reports the error.
    void skipPast(std::string_view end) {
        size_t found = xml_.find(end, pos_);
        pos_ = found == std::string_view::npos ? xml_.size() : found + end.size();
    }

    // Whitespace, comments, <?...?> and <!DOCTYPE ...>.
    void skipMisc() {
        for (;;) {
            skipSpace();
            if (startsWith("<!--")) {
                skipPast("-->");
            } else if (startsWith("<?")) {
                skipPast("?>");
            } else if (startsWith("<!")) {
                skipPast(">");
            } else {
                return;
            }
        }
    }

    // Reads "<name ...>" and leaves the cursor after the '>'. A close tag is refused without
    // moving, but a later failure leaves the cursor inside the tag, so callers treat false as
    // fatal.
    bool readOpenTag(std::string& name, bool& selfClosing) {
        if (!startsWith("<") || startsWith("</")) {
            return false;
        }
        ++pos_;
        size_t start = pos_;
        while (pos_ < xml_.size() && xml_[pos_] != '>' && xml_[pos_] != '/' && xml_[pos_] != ' ' &&
               xml_[pos_] != '\t' && xml_[pos_] != '\n' && xml_[pos_] != '\r') {
            ++pos_;
        }
        name = std::string(xml_.substr(start, pos_ - start));
        // Attributes (the plist version) carry nothing we need.
        while (pos_ < xml_.size() && xml_[pos_] != '>') {
            // Quoted attribute values are skipped whole, because a '>' inside one must not end the
            // tag. The increment after this block steps over the closing quote.
            if (xml_[pos_] == '"' || xml_[pos_] == '\'') {
                char quote = xml_[pos_++];
                while (pos_ < xml_.size() && xml_[pos_] != quote) {
                    ++pos_;
                }
            }
            ++pos_;
        }
        if (pos_ >= xml_.size()) {
            return false;
        }
        // The loop above stops on '>', so the character before it tells "<true/>" from "<true>". A
        // slash inside a quoted value does not count, since its closing quote comes after it.
        selfClosing = xml_[pos_ - 1] == '/';
        ++pos_;
        return !name.empty();
    }

    // Doubles as a probe for the end of a container: when no "</" is next, it returns false and
    // the cursor has not moved. On a close tag of another name the cursor is already past "</", so
    // the readOpenTag that follows finds no '<' and the parse fails.
    bool readCloseTag(std::string_view name) {
        if (!startsWith("</")) {
            return false;
        }
        pos_ += 2;
        if (xml_.substr(pos_, name.size()) != name) {
            return false;
        }
        pos_ += name.size();
        skipSpace();
        if (!startsWith(">")) {
            return false;
        }
        ++pos_;
        return true;
    }

    // Text up to the next '<', entities decoded.
    bool readText(std::string& out) {
        // Whitespace is kept as written. Text ends at any '<', and the callers then demand the
        // close tag, so child elements and comments inside text are errors.
        out.clear();
        while (pos_ < xml_.size() && xml_[pos_] != '<') {
            char c = xml_[pos_];
            if (c != '&') {
                out += c;
                ++pos_;
                continue;
            }
            // An '&' must begin a complete entity; a bare one, or an unknown name, makes the text
            // fail instead of being copied literally.
            size_t end = xml_.find(';', pos_);
            if (end == std::string_view::npos) {
                return false;
            }
            std::string_view entity = xml_.substr(pos_ + 1, end - pos_ - 1);
            if (entity == "lt") {
                out += '<';
            } else if (entity == "gt") {
                out += '>';
            } else if (entity == "amp") {
                out += '&';
            } else if (entity == "quot") {
                out += '"';
            } else if (entity == "apos") {
                out += '\'';
            } else if (!entity.empty() && entity[0] == '#') {
                unsigned long code = 0;
                if (!characterCode(entity.substr(1), code)) {
                    return false;
                }
                appendUtf8(out, code);
            } else {
                return false;
            }
            pos_ = end + 1;
        }
        return true;
    }

    // The code point of a character reference ("65" or "x41"): false unless it is a Unicode scalar value
    // other than NUL.
    static bool characterCode(std::string_view digits, unsigned long& code) {
        const bool hex = !digits.empty() && (digits[0] == 'x' || digits[0] == 'X');
        digits.remove_prefix(hex ? 1 : 0);
        // Eight digits at most keep the sum within 32 bits even in hexadecimal (FFFFFFFF), so it
        // cannot wrap round to a valid code. Leading zeros count towards the eight.
        if (digits.empty() || digits.size() > 8) {
            return false;
        }
        code = 0;
        for (char c : digits) {
            int digit = c >= '0' && c <= '9'          ? c - '0'
                        : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                      : -1;
            if (digit < 0) {
                return false;
            }
            // For "x41" the prefix is gone and the code becomes 4, then 4 * 16 + 1 = 65, the
            // letter A.
            code = code * (hex ? 16 : 10) + unsigned(digit);
        }
        // Surrogates (D800 to DFFF) are refused because they have no valid UTF-8 form.
        return code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    }

    // Encodes one code point in one to four bytes: the lead byte carries the top bits and each
    // later byte six more. 0x20AC takes the three-byte branch and gives E2 82 AC. The code must
    // already have passed characterCode, as no range is checked here.
    static void appendUtf8(std::string& out, unsigned long code) {
        if (code < 0x80) {
            out += char(code);
        } else if (code < 0x800) {
            out += char(0xC0 | (code >> 6));
            out += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += char(0xE0 | (code >> 12));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        } else {
            out += char(0xF0 | (code >> 18));
            out += char(0x80 | ((code >> 12) & 0x3F));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        }
    }

    bool readValue(PlistValue& value, std::string& error) {
        std::string name;
        bool selfClosing = false;
        if (!readOpenTag(name, selfClosing)) {
            return fail(error, "expected a value element");
        }
        return readValueBody(name, selfClosing, value, error);
    }

    // Every value, scalars included, passes through here, so depth_ is the number of open value
    // elements. The limit of 64 bounds the recursion, and with it the stack that a deeply nested
    // document can use. The early return leaves depth_ raised, which does not matter because the
    // parse is over.
    bool readValueBody(const std::string& name, bool selfClosing, PlistValue& value, std::string& error) {
        if (++depth_ > 64) {
            return fail(error, "nesting too deep");
        }
        bool ok = readValueContent(name, selfClosing, value, error);
        --depth_;
        return ok;
    }

    // Expects the open tag to be consumed already and consumes everything up to and including the
    // close tag. The value must be freshly constructed, since members and items are appended to
    // it.
    bool readValueContent(const std::string& name, bool selfClosing, PlistValue& value, std::string& error) {
        if (name == "true" || name == "false") {
            value.kind = PlistValue::Kind::Bool;
            value.flag = name == "true";
            return selfClosing || readCloseTag(name) || fail(error, "bad boolean");
        }
        if (name == "dict") {
            value.kind = PlistValue::Kind::Dict;
            if (selfClosing) {
                return true;
            }
            for (;;) {
                skipMisc();
                // The end is tried before a key, so an empty dictionary works and a key without a
                // value fails in readValue.
                if (readCloseTag("dict")) {
                    return true;
                }
                std::string keyTag;
                bool keyEmpty = false;
                if (!readOpenTag(keyTag, keyEmpty) || keyTag != "key") {
                    return fail(error, "expected <key> in <dict>");
                }
                std::string key;
                if (!keyEmpty && (!readText(key) || !readCloseTag("key"))) {
                    return fail(error, "bad <key>");
                }
                skipMisc();
                PlistValue member;
                if (!readValue(member, error)) {
                    return false;
                }
                // Members are appended without a search, so file order and repeated keys are both
                // kept; find returns the first of them.
                value.dict.emplace_back(std::move(key), std::move(member));
            }
        }
        if (name == "array") {
            value.kind = PlistValue::Kind::Array;
            if (selfClosing) {
                return true;
            }
            for (;;) {
                skipMisc();
                if (readCloseTag("array")) {
                    return true;
                }
                PlistValue item;
                if (!readValue(item, error)) {
                    return false;
                }
                value.array.push_back(std::move(item));
            }
        }
        if (name == "string" || name == "integer" || name == "real" || name == "date" || name == "data") {
            // Dates and data stay as their raw text; base64 is not decoded.
            value.kind = name == "integer" ? PlistValue::Kind::Integer
                         : name == "real"  ? PlistValue::Kind::Real
                                           : PlistValue::Kind::String;
            if (!selfClosing && (!readText(value.text) || !readCloseTag(name))) {
                return fail(error, "bad text value");
            }
            if (value.kind != PlistValue::Kind::String) {
                // The source text is kept beside the number, so asString gives back the exact
                // spelling. Text that does not start with a number yields 0 and is not an error.
                value.number = std::strtod(value.text.c_str(), nullptr);
            }
            return true;
        }
        return fail(error, "unknown element");
    }

    std::string_view xml_;
    size_t pos_ = 0;
    int depth_ = 0;
};

// Every number in the text, in order ("{{1,2},{3,4}}" -> 1 2 3 4).
std::vector<float> numbersIn(std::string_view text) {
    std::vector<float> numbers;
    std::string s(text);
    const char* p = s.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            float n = std::strtof(p, &end);
            // A sign or dot that starts no number, such as a lone "-", consumes nothing; stepping
            // over it keeps the loop from standing still.
            if (end == p) {
                ++p;
                continue;
            }
            numbers.push_back(n);
            p = end;
        } else {
            ++p;
        }
    }
    return numbers;
}

}  // namespace

PlistValue::PlistValue() = default;
PlistValue::PlistValue(const PlistValue&) = default;
PlistValue::PlistValue(PlistValue&&) noexcept = default;
PlistValue& PlistValue::operator=(const PlistValue&) = default;
PlistValue& PlistValue::operator=(PlistValue&&) noexcept = default;
PlistValue::~PlistValue() = default;

// A linear search; the pointer is into this value's own storage and is invalidated when dict
// changes or the value is destroyed.
const PlistValue* PlistValue::find(std::string_view key) const {
    for (const auto& [name, value] : dict) {
        if (name == key) {
            return &value;
        }
    }
    return nullptr;
}

std::string PlistValue::asString() const {
    switch (kind) {
        case Kind::String:
        case Kind::Integer:
        case Kind::Real:
            return text;
        case Kind::Bool:
            return flag ? "true" : "false";
        default:
            return {};
    }
}

double PlistValue::asNumber() const {
    switch (kind) {
        case Kind::Integer:
        case Kind::Real:
            return number;
        case Kind::String:
            // Text without a leading number gives 0, and anything after the number is ignored:
            // "12px" reads as 12.
            return std::strtod(text.c_str(), nullptr);
        case Kind::Bool:
            return flag ? 1.0 : 0.0;
        default:
            return 0.0;
    }
}

bool PlistValue::asBool() const {
    switch (kind) {
        case Kind::Bool:
            return flag;
        case Kind::Integer:
        case Kind::Real:
            return number != 0.0;
        case Kind::String:
            // The comparison is exact, so "True" or "yes" is false.
            return text == "true" || text == "1" || text == "YES";
        default:
            return false;
    }
}

bool parsePlist(std::string_view xml, PlistValue& root, std::string& error) {
    // Clears what an earlier parse left in the caller's value, because the reader appends to
    // containers.
    root = PlistValue();
    return PlistReader(xml).parse(root, error);
}

Vec2 plistPoint(std::string_view text) {
    std::vector<float> n = numbersIn(text);
    // The resize pads missing numbers with 0 and drops surplus ones, so the indexing below is
    // valid for any text, even an empty one.
    n.resize(2, 0.f);
    return Vec2(n[0], n[1]);
}

Size plistSize(std::string_view text) {
    std::vector<float> n = numbersIn(text);
    n.resize(2, 0.f);
    return Size(n[0], n[1]);
}

Rect plistRect(std::string_view text) {
    std::vector<float> n = numbersIn(text);
    // "{{1,2},{3}}" becomes 1, 2, 3, 0.
    n.resize(4, 0.f);
    return Rect(n[0], n[1], n[2], n[3]);
}

}  // namespace engine
