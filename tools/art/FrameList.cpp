/*
 * Converts between the property-list text of a sprite sheet and its frame records. Reading has two
 * stages: Parser turns the text into a tree of Node objects, then parse looks up keys in that tree
 * and fills the list, so the differences between formats stay in the second stage. Writing needs
 * no tree: toPlist streams the text directly, in a layout that parse reads back. A failure travels
 * up as a null node or false with an error text, to which load adds the path.
 */
#include "tools/art/FrameList.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

namespace art {

namespace {

std::string pair(int a, int b) {
    return "{" + std::to_string(a) + "," + std::to_string(b) + "}";
}

// The results go only into element text, not into attributes, so quotes can stay as they are.
std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

// A tiny reader for the subset of the XML property-list format that frame lists use: dict, key, string,
// integer, real, true, false, array. Comments, the XML declaration and the DOCTYPE are skipped.
struct Node {
    std::string type;  // "dict", "array", "string", "integer", "real", "true", "false"
    std::string text;
    // A vector keeps the entries in file order, which becomes the order of the frames after
    // parsing.
    std::vector<std::pair<std::string, std::unique_ptr<Node>>> entries;  // dict
    std::vector<std::unique_ptr<Node>> items;                            // array
    // With duplicate keys the first one wins. The returned pointer belongs to this node and dies
    // with the tree.
    const Node* get(const std::string& key) const {
        for (auto& e : entries)
            if (e.first == key)
                return e.second.get();
        return nullptr;
    }
};

// A recursive-descent reader with one cursor that only moves forward. Each parse method for a
// container starts just behind the opening tag and leaves the cursor just behind the matching
// closing tag, so the calls can nest without passing positions around.
class Parser {
  public:
    explicit Parser(const std::string& s) : s_(s) {}
    std::string error;

    // Tags before the first <dict>, such as <plist>, are passed over without a check, and whatever
    // follows the closing tag of that dictionary is not read.
    std::unique_ptr<Node> parseDocument() {
        std::string tag;
        while (nextTag(tag)) {
            if (tag == "dict")
                return parseDict();
        }
        error = "no <dict> found";
        return nullptr;
    }

  private:
    // Only a reference is held, so the text must outlive the parser; a temporary string would
    // leave it dangling.
    const std::string& s_;
    size_t p_ = 0;

    // Moves past the next tag and returns its name ("/dict" for closing tags, "true/" for empty ones).
    bool nextTag(std::string& name) {
        while (true) {
            size_t lt = s_.find('<', p_);
            if (lt == std::string::npos)
                return false;
            // Comments are handled before the search for '>' because a comment may itself contain
            // that character; only "-->" ends it.
            if (s_.compare(lt, 4, "<!--") == 0) {
                size_t end = s_.find("-->", lt);
                if (end == std::string::npos)
                    return false;
                p_ = end + 3;
                continue;
            }
            size_t gt = s_.find('>', lt);
            if (gt == std::string::npos)
                return false;
            p_ = gt + 1;
            // A '>' was found behind lt, so reading the character at lt + 1 stays within the text.
            if (s_[lt + 1] == '?' || s_[lt + 1] == '!')
                continue;
            // The slash goes first and then everything from the first blank on, so <plist
            // version="1.0"> gives "plist", and both <true/> and <true /> give "true/".
            std::string inner = s_.substr(lt + 1, gt - lt - 1);
            bool selfClosing = !inner.empty() && inner.back() == '/';
            if (selfClosing)
                inner.pop_back();
            size_t space = inner.find_first_of(" \t\r\n");
            if (space != std::string::npos)
                inner = inner.substr(0, space);
            name = selfClosing ? inner + "/" : inner;
            return true;
        }
    }

    // Must be called right behind the opening tag. The text is taken up to the next matching
    // closing tag without looking at markup in between, and the cursor ends behind the closing
    // tag, whose length is the name plus three characters for "</" and ">".
    bool textUntilClose(const std::string& tag, std::string& text) {
        size_t end = s_.find("</" + tag + ">", p_);
        if (end == std::string::npos) {
            error = "unclosed <" + tag + ">";
            return false;
        }
        text = unescape(s_.substr(p_, end - p_));
        p_ = end + tag.size() + 3;
        return true;
    }

    // One pass from left to right, so decoded characters are not decoded again: "&amp;lt;" becomes
    // "&lt;" and not "<". Unknown entities, numeric ones included, are kept literally.
    static std::string unescape(const std::string& t) {
        std::string out;
        for (size_t i = 0; i < t.size(); ++i) {
            if (t[i] == '&') {
                static const std::pair<const char*, char> table[] = {
                    {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
                bool done = false;
                for (auto& [code, ch] : table) {
                    size_t n = std::char_traits<char>::length(code);
                    if (t.compare(i, n, code) == 0) {
                        out += ch;
                        // The loop adds one more step itself, so i stops on the entity's semicolon
                        // here.
                        i += n - 1;
                        done = true;
                        break;
                    }
                }
                if (!done)
                    out += t[i];
            } else {
                out += t[i];
            }
        }
        return out;
    }

    // Expects the name of a tag that nextTag has just consumed. A null result means that error has
    // been set, here or in a nested call, so callers pass the null on without adding text.
    std::unique_ptr<Node> parseValue(const std::string& tag) {
        auto node = std::make_unique<Node>();
        if (tag == "dict")
            return parseDict();
        if (tag == "array")
            return parseArray();
        if (tag == "true/" || tag == "false/") {
            node->type = tag.substr(0, tag.size() - 1);
            return node;
        }
        // Empty containers have no closing tag to look for; going through parseDict would swallow
        // the entries that follow in the parent.
        if (tag == "dict/" || tag == "array/") {
            node->type = tag.substr(0, tag.size() - 1);
            return node;
        }
        if (tag == "string/") {
            node->type = "string";
            return node;
        }
        if (tag == "string" || tag == "integer" || tag == "real" || tag == "date" || tag == "data") {
            node->type = tag;
            if (!textUntilClose(tag, node->text))
                return nullptr;
            return node;
        }
        error = "unexpected <" + tag + ">";
        return nullptr;
    }

    std::unique_ptr<Node> parseDict() {
        auto node = std::make_unique<Node>();
        node->type = "dict";
        std::string tag;
        while (nextTag(tag)) {
            if (tag == "/dict")
                return node;
            if (tag != "key") {
                error = "expected <key> in <dict>, found <" + tag + ">";
                return nullptr;
            }
            std::string key;
            if (!textUntilClose("key", key))
                return nullptr;
            // Running out of tags after a key ends in the same "unclosed" error as running out
            // before one.
            if (!nextTag(tag))
                break;
            auto value = parseValue(tag);
            if (!value)
                return nullptr;
            node->entries.emplace_back(key, std::move(value));
        }
        error = "unclosed <dict>";
        return nullptr;
    }

    std::unique_ptr<Node> parseArray() {
        auto node = std::make_unique<Node>();
        node->type = "array";
        std::string tag;
        while (nextTag(tag)) {
            if (tag == "/array")
                return node;
            // A stray closing tag such as "/dict" also arrives here, and parseValue rejects it as
            // unexpected.
            auto value = parseValue(tag);
            if (!value)
                return nullptr;
            node->items.push_back(std::move(value));
        }
        error = "unclosed <array>";
        return nullptr;
    }
};

// Reads "{a,b}" or "{{a,b},{c,d}}" into up to four numbers.
int numbers(const std::string& text, double out[4]) {
    // Braces and commas merely separate: "{{2,3},{40,50}}" yields 2, 3, 40, 50 and returns 4.
    // Slots without a number keep what the caller had in them, so callers test the count before
    // using them.
    int n = 0;
    std::string cur;
    // The added comma flushes a number that ends the text, as in "12".
    for (char c : text + ",") {
        if ((c >= '0' && c <= '9') || c == '-' || c == '.' || c == 'e' || c == 'E' || c == '+') {
            cur += c;
        } else if (!cur.empty()) {
            // Numbers after the fourth are dropped and the count stays at 4, which keeps writes
            // inside the array.
            if (n < 4)
                out[n++] = std::atof(cur.c_str());
            cur.clear();
        }
    }
    return n;
}

// A missing node gives the fallback, while text without a leading number gives 0, as atof does.
// Fractions are rounded to the nearest integer.
int numberOf(const Node* node, int fallback = 0) {
    if (!node)
        return fallback;
    return static_cast<int>(std::lround(std::atof(node->text.c_str())));
}

}  // namespace

std::string FrameList::toPlist() const {
    // Sorting pointers lets this const method order the output without copying frames or
    // disturbing their order in the list.
    std::vector<const Frame*> sorted;
    for (auto& f : frames)
        sorted.push_back(&f);
    std::sort(sorted.begin(), sorted.end(), [](const Frame* a, const Frame* b) { return a->name < b->name; });
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n";
    for (const Frame* f : sorted) {
        // The trimmed size w, h is written twice, in "frame" and in "sourceColorRect", since both
        // rectangles describe the same picture, once inside the texture and once inside the
        // untrimmed picture.
        o << "        <key>" << xmlEscape(f->name) << "</key>\n        <dict>\n"
          << "            <key>frame</key>\n            <string>{" << pair(f->x, f->y) << ","
          << pair(f->w, f->h) << "}</string>\n"
          << "            <key>offset</key>\n            <string>" << pair(f->offsetX, f->offsetY)
          << "</string>\n"
          << "            <key>rotated</key>\n            <" << (f->rotated ? "true" : "false") << "/>\n"
          << "            <key>sourceColorRect</key>\n            <string>{" << pair(f->colourX, f->colourY)
          << "," << pair(f->w, f->h) << "}</string>\n"
          << "            <key>sourceSize</key>\n            <string>" << pair(f->sourceW, f->sourceH)
          << "</string>\n        </dict>\n";
    }
    // The format number must match the key names used above: with 2, parse looks for "frame",
    // "offset", "rotated" and "sourceSize" first.
    o << "    </dict>\n    <key>metadata</key>\n    <dict>\n"
      << "        <key>format</key>\n        <integer>2</integer>\n"
      << "        <key>realTextureFileName</key>\n        <string>" << xmlEscape(textureFileName)
      << "</string>\n"
      << "        <key>size</key>\n        <string>" << pair(textureWidth, textureHeight) << "</string>\n"
      << "        <key>textureFileName</key>\n        <string>" << xmlEscape(textureFileName) << "</string>\n"
      << "    </dict>\n</dict>\n</plist>\n";
    return o.str();
}

bool FrameList::parse(const std::string& text, FrameList& out, std::string& error) {
    Parser parser(text);
    auto root = parser.parseDocument();
    if (!root) {
        error = parser.error;
        return false;
    }
    const Node* framesNode = root->get("frames");
    if (!framesNode || framesNode->type != "dict") {
        error = "no frames dictionary";
        return false;
    }
    // Up to here a failure leaves out as it was. From here on the old content is gone, and a bad
    // frame leaves the frames read before it.
    out = FrameList();
    // Without metadata the format stays 0, and the lookups below then try the format 2 names
    // first.
    int format = 0;
    if (const Node* meta = root->get("metadata")) {
        format = numberOf(meta->get("format"));
        const Node* tex = meta->get("textureFileName");
        if (!tex)
            tex = meta->get("realTextureFileName");
        if (tex)
            out.textureFileName = tex->text;
        double v[4] = {0, 0, 0, 0};
        if (const Node* size = meta->get("size"); size && numbers(size->text, v) >= 2) {
            out.textureWidth = static_cast<int>(v[0]);
            out.textureHeight = static_cast<int>(v[1]);
        }
    }
    for (auto& [name, node] : framesNode->entries) {
        if (node->type != "dict") {
            error = "frame " + name + " is not a dictionary";
            return false;
        }
        Frame f;
        f.name = name;
        double v[4] = {0, 0, 0, 0};
        // Format 3 uses other key names. The second lookup also accepts them when the metadata
        // gives a different number or none.
        const Node* rect = node->get(format == 3 ? "textureRect" : "frame");
        if (!rect)
            rect = node->get("textureRect");
        if (rect) {
            if (numbers(rect->text, v) != 4) {
                error = "frame " + name + " has a bad rectangle";
                return false;
            }
            f.x = static_cast<int>(v[0]);
            f.y = static_cast<int>(v[1]);
            f.w = static_cast<int>(v[2]);
            f.h = static_cast<int>(v[3]);
        } else if (node->get("x")) {
            // The oldest layout has plain numbers under separate keys; only "x" must exist, and
            // other missing ones become 0.
            f.x = numberOf(node->get("x"));
            f.y = numberOf(node->get("y"));
            f.w = numberOf(node->get("width"));
            f.h = numberOf(node->get("height"));
        } else {
            error = "frame " + name + " has no rectangle";
            return false;
        }
        const Node* off = node->get(format == 3 ? "spriteOffset" : "offset");
        if (!off)
            off = node->get("spriteOffset");
        // The rectangle has already been copied out of v, so the array can be reused. Offsets are
        // rounded, so -1.5 becomes -2 where a plain cast would give -1.
        if (off && numbers(off->text, v) >= 2) {
            f.offsetX = static_cast<int>(std::lround(v[0]));
            f.offsetY = static_cast<int>(std::lround(v[1]));
        } else if (node->get("offsetX")) {
            f.offsetX = numberOf(node->get("offsetX"));
            f.offsetY = numberOf(node->get("offsetY"));
        }
        const Node* rot = node->get(format == 3 ? "textureRotated" : "rotated");
        if (!rot)
            rot = node->get("textureRotated");
        // The value must be the element <true/>; a string containing "true" has the type "string"
        // and counts as not rotated.
        f.rotated = rot && rot->type == "true";
        const Node* src = node->get(format == 3 ? "spriteSourceSize" : "sourceSize");
        if (!src)
            src = node->get("spriteSourceSize");
        if (src && numbers(src->text, v) >= 2) {
            f.sourceW = static_cast<int>(v[0]);
            f.sourceH = static_cast<int>(v[1]);
        } else if (node->get("originalWidth")) {
            // Sizes are stored without their sign, so -64 becomes 64.
            f.sourceW = std::abs(numberOf(node->get("originalWidth")));
            f.sourceH = std::abs(numberOf(node->get("originalHeight")));
        } else {
            f.sourceW = f.rotated ? f.h : f.w;
            f.sourceH = f.rotated ? f.w : f.h;
        }
        // A missing or incomplete rectangle is no error; the trimmed part's corner then stays at
        // 0,0.
        if (const Node* colour = node->get("sourceColorRect"); colour && numbers(colour->text, v) == 4) {
            f.colourX = static_cast<int>(v[0]);
            f.colourY = static_cast<int>(v[1]);
        }
        out.frames.push_back(f);
    }
    return true;
}

bool FrameList::load(const std::string& path, FrameList& out, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open " + path;
        return false;
    }
    std::stringstream buffer;
    buffer << file.rdbuf();
    if (!parse(buffer.str(), out, error)) {
        // The path goes in front so that a message about one of several sheets tells which file it
        // concerns.
        error = path + ": " + error;
        return false;
    }
    return true;
}

// A linear search that returns the first match, pointing into the vector; adding frames may move
// them and invalidate the pointer.
const Frame* FrameList::find(const std::string& name) const {
    for (auto& f : frames)
        if (f.name == name)
            return &f;
    return nullptr;
}

}  // namespace art
