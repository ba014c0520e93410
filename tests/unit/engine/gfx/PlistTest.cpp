/*
 * Feeds inline XML to parsePlist and checks the PlistValue tree it builds, then checks the helpers
 * that turn brace-delimited strings into Rect, Vec2 and Size. A parse answers in three ways: the
 * returned bool, the root it fills, and an error text that has to be non-empty on failure. Values
 * are reached by key through find or by position through the dict and array members.
 */
#include <gtest/gtest.h>

#include "engine/gfx/Plist.h"

namespace engine {
namespace {

TEST(Plist, ReadsNestedValuesInOrder) {
    const char* xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<!-- a comment -->
<dict>
  <key>name</key><string>fish &amp; chips &#8364;</string>
  <key>count</key><integer>42</integer>
  <key>ratio</key><real>-0.5</real>
  <key>yes</key><true/>
  <key>list</key><array><string>a</string><integer>2</integer><dict/></array>
  <key>empty</key><string/>
</dict>
</plist>)";
    PlistValue root;
    std::string error;
    // Fatal on failure, because the lines below dereference what find returns.
    ASSERT_TRUE(parsePlist(xml, root, error)) << error;
    ASSERT_EQ(root.kind, PlistValue::Kind::Dict);
    ASSERT_EQ(root.dict.size(), 6u);
    EXPECT_EQ(root.dict[0].first, "name");
    // &#8364; is U+20AC, which is the three bytes E2 82 AC in UTF-8.
    EXPECT_EQ(root.find("name")->asString(), "fish & chips \xE2\x82\xAC");
    EXPECT_EQ(root.find("count")->asNumber(), 42.0);
    EXPECT_EQ(root.find("ratio")->asNumber(), -0.5);
    EXPECT_TRUE(root.find("yes")->asBool());
    ASSERT_EQ(root.find("list")->array.size(), 3u);
    EXPECT_EQ(root.find("list")->array[2].kind, PlistValue::Kind::Dict);
    EXPECT_EQ(root.find("empty")->asString(), "");
    // An absent key gives null, which keeps it apart from a key whose string is empty.
    EXPECT_EQ(root.find("missing"), nullptr);
}

TEST(Plist, RejectsMalformedDocuments) {
    const char* cases[] = {
        "",
        "<plist><dict><key>a</key></dict></plist>",           // key without value
        "<plist><dict><string>a</string></dict></plist>",     // value without key
        "<plist><dict><key>a</key><string>b</dict></plist>",  // unclosed string
        "<plist><array><integer>1</integer></plist>",         // unclosed array
        "<plist><dict><key>a</key><blob>1</blob></dict></plist>",
        "<plist><string>a &bogus; b</string></plist>",
    };
    for (const char* xml : cases) {
        // Fresh for each case, so an error text left by an earlier case cannot satisfy the check
        // below.
        PlistValue root;
        std::string error;
        EXPECT_FALSE(parsePlist(xml, root, error)) << xml;
        EXPECT_FALSE(error.empty()) << xml;
    }
}

TEST(Plist, ReadsGeometryStrings) {
    // The two rectangles cover input without spaces and input with spaces, a fraction and a
    // negative number.
    EXPECT_EQ(plistRect("{{16,0},{12,6}}"), Rect(16.f, 0.f, 12.f, 6.f));
    EXPECT_EQ(plistRect("{{1.5, -2}, {3, 4}}"), Rect(1.5f, -2.f, 3.f, 4.f));
    EXPECT_EQ(plistPoint("{2,-1}"), Vec2(2.f, -1.f));
    EXPECT_EQ(plistSize("{10,10}"), Size(10.f, 10.f));
    EXPECT_EQ(plistSize(""), Size());
}

}  // namespace
}  // namespace engine
