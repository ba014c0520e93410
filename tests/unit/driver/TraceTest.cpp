// The trace: one valid JSON object per line, with the frame, the game time and the event's fields, whatever
// bytes the game hands it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/Trace.h"

using app::Trace;

namespace {

// Splits the trace's output at each newline. The newline that ends the last object yields no extra
// empty element, but a blank line in between would, and a raw line break inside an object would
// cut it in two, so comparing the result with a list also proves the one-object-per-line rule.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        out.push_back(line);
    }
    return out;
}

TEST(TraceQuote, EscapesWhatJsonRequires) {
    struct Case {
        // A std::string and not a char pointer, so that a zero byte can sit in the middle:
        // "nul\0byte" is built with the explicit length 8 (3 + 1 + 4), since without it the string
        // would end after "nul".
        std::string in;
        std::string out;
    };
    // The broken UTF-8 rows fix the number of replacements as well as their presence. EF BF BD is
    // U+FFFD in UTF-8, so the two bytes E9 B1 of a cut character give six bytes of output, and the
    // four bytes F4 90 80 80 give twelve.
    const Case cases[] = {
        {"", "\"\""},
        {"plain text", "\"plain text\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"C:\\fish", "\"C:\\\\fish\""},
        {"line\nbreak\r\ttab", "\"line\\nbreak\\r\\ttab\""},
        {"\b\f", "\"\\b\\f\""},
        {std::string("nul\0byte", 8), "\"nul\\u0000byte\""},
        {"\x01\x1f\x7f", "\"\\u0001\\u001f\\u007f\""},
        {"/ stays", "\"/ stays\""},
        // Valid UTF-8 passes untouched: accents, Cyrillic, CJK, an emoji (four bytes).
        {"\xC3\xA9t\xC3\xA9 \xD0\xBB\xD0\xB5\xD1\x89 \xE9\xB1\xBC \xF0\x9F\x90\x9F",
         "\"\xC3\xA9t\xC3\xA9 \xD0\xBB\xD0\xB5\xD1\x89 \xE9\xB1\xBC \xF0\x9F\x90\x9F\""},
        // Broken UTF-8 becomes U+FFFD, one per bad byte: a lone continuation, a cut sequence, an overlong
        // slash, a surrogate, a value past U+10FFFF.
        {"a\x80z", "\"a\xEF\xBF\xBDz\""},
        {"\xE9\xB1", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"\xF4\x90\x80\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Trace::quote(c.in), c.out) << "input: " << c.in;
    }
}

// Sends eleven events and compares the whole output, so key order, number format and line order
// are all fixed here. A change to any field name or to the order of keys in a line has to be made
// in the expected list too.
TEST(TraceEvents, WriteOneObjectPerLineWithFrameAndTime) {
    std::ostringstream out;
    Trace trace(out);
    trace.setFrame(0, 0.0);
    trace.state("ST_LOADING", -1);
    // The frame and time stay in force until the next setFrame(), so the ten events after this
    // call carry frame 12 and 0.2000. The time is written with four decimals.
    trace.setFrame(12, 0.2);
    trace.state("ST_START", 0);
    trace.dialog("DialogCatch", true);
    trace.dialog("DialogCatch", false);
    GameEvents::Choice chosen;
    chosen.fishId = 12;
    chosen.baitId = 33;
    chosen.locationId = 2;
    chosen.collectionItem = true;
    trace.chosen(chosen);
    GameEvents::Catch caught;
    caught.fishId = 7;
    caught.weight = 1250;
    caught.size = 41;
    caught.silver = 30;
    caught.experience = 25;
    caught.stars = 2;
    caught.baitId = 33;
    caught.locationId = 2;
    trace.caught(caught);
    // The same struct is sent again with just the fish and the item flag changed, so the second
    // catch line repeats weight 1250, size 41 and the rest.
    caught.collectionItem = true;
    caught.fishId = 3;
    trace.caught(caught);
    GameEvents::Loss lost;
    lost.fishId = 9;
    lost.weight = 3400;
    lost.baitId = 1;
    lost.locationId = 7;
    lost.broken = "line";
    trace.lost(lost);
    lost.fishId = 4;
    lost.weight = 1;
    lost.collectionItem = true;
    // An empty `broken` is still written, as "broken":"", so a reader of the trace finds the key
    // in both loss lines.
    lost.broken.clear();
    trace.lost(lost);
    // The text holds a real line break and quotes. Unescaped, the break would make lines() return
    // one element too many and the quotes would end the JSON string early.
    trace.warning("Check your tackle:\n\"bait\"");
    trace.error("FileUtils: file not found: a\\b");

    const std::vector<std::string> expected = {
        R"({"frame":0,"t":0.0000,"type":"state","state":"ST_LOADING","value":-1})",
        R"({"frame":12,"t":0.2000,"type":"state","state":"ST_START","value":0})",
        R"({"frame":12,"t":0.2000,"type":"dialog","class":"DialogCatch","action":"shown"})",
        R"({"frame":12,"t":0.2000,"type":"dialog","class":"DialogCatch","action":"closed"})",
        R"({"frame":12,"t":0.2000,"type":"chosen","fish":12,"bait":33,"loc":2,"item":true})",
        R"({"frame":12,"t":0.2000,"type":"catch","fish":7,"weight":1250,"size":41,"silver":30,"experience":25,"stars":2,"bait":33,"loc":2,"item":false})",
        R"({"frame":12,"t":0.2000,"type":"catch","fish":3,"weight":1250,"size":41,"silver":30,"experience":25,"stars":2,"bait":33,"loc":2,"item":true})",
        R"({"frame":12,"t":0.2000,"type":"lost","fish":9,"weight":3400,"bait":1,"loc":7,"item":false,"broken":"line"})",
        R"({"frame":12,"t":0.2000,"type":"lost","fish":4,"weight":1,"bait":1,"loc":7,"item":true,"broken":""})",
        R"({"frame":12,"t":0.2000,"type":"warning","text":"Check your tackle:\n\"bait\""})",
        R"({"frame":12,"t":0.2000,"type":"error","text":"FileUtils: file not found: a\\b"})",
    };
    EXPECT_EQ(lines(out.str()), expected);
}

TEST(TraceErrors, PicksTheLogLinesThatReportFaults) {
    struct Case {
        const char* line;
        bool error;
    };
    // The wording decides, in more than one letter case: both "not found" and "NOT FOUND" count as
    // faults. The line with WARNING does not, although it says that a picture is "not in a PACK!".
    // The remaining false rows are ordinary progress messages.
    const Case cases[] = {
        {"ERROR! table not found:FISH", true},
        {"HttpClient: GET https://x failed: timeout", true},
        {"FileUtils: cannot open a.txt", true},
        {" openfile:a.png NOT FOUND", true},
        {"/nWARNING : splash_en.jpg not in a PACK!", false},
        {"Database not open", true},
        {"GL: entry point glFoo is missing", true},
        {"Progress database x is damaged; kept as y", true},
        {"Sprite: no sheet frame 'rod_3.png'", true},
        {"GLRenderer: shader does not compile: 0:1", true},
        {"Error. Invalid value penalty!", true},
        {"QERTY tension = 1.100000", false},
        {"GLView: OpenGL ES 3.2 on llvmpipe (offscreen driver)", false},
        {"DesktopHost: signed in to the local game services", false},
        {"rewardGold, amount = 5", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Trace::isErrorLine(c.line), c.error) << c.line;
    }
    // logLine() passes on just the lines that isErrorLine() accepts: the tension line leaves no
    // output, the second becomes an error event. As setFrame() was not called, the event carries
    // frame 0 and time 0.0000.
    std::ostringstream out;
    Trace trace(out);
    trace.logLine("QERTY tension = 1.100000");
    trace.logLine("Cannot write x");
    EXPECT_EQ(lines(out.str()),
              std::vector<std::string>{R"({"frame":0,"t":0.0000,"type":"error","text":"Cannot write x"})"});
}

// The missing parent folder makes the file impossible to create. open() then returns null and puts
// the reason, with the full path, into the string passed in.
TEST(TraceFile, OpenReportsAnUnwritablePath) {
    std::string error;
    EXPECT_EQ(Trace::open("/nonexistent/folder/trace.jsonl", error), nullptr);
    EXPECT_EQ(error, "cannot write the trace /nonexistent/folder/trace.jsonl");
}

}  // namespace
