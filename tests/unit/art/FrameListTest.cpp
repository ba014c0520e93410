/*
 * Checks how a sheet's frame list is written and read, all in memory. One test sends a list
 * through toPlist and back through FrameList::parse; the other parses a hand-written plist and
 * then texts that must be refused. Parse reports failure by its return value and fills a string,
 * which the success checks stream into their message.
 */
#include <gtest/gtest.h>

#include "tools/art/FrameList.h"

namespace {

TEST(FrameList, WrittenListParsesBackWithTrimmedFrames) {
    art::FrameList list;
    list.textureFileName = "fish_list.webp";
    list.textureWidth = 512;
    list.textureHeight = 256;
    art::Frame a;
    a.name = "fish_1.png";
    a.x = 2, a.y = 4, a.w = 100, a.h = 50;
    a.sourceW = 120, a.sourceH = 60, a.colourX = 6, a.colourY = 2;
    // The offset runs from the centre of the source picture to the centre of the trimmed part,
    // with y pointing up. Across: (12 + 100 - 120) / 2 = -4. Down: (60 - 54) / 2 = 3.
    a.offsetX = (2 * 6 + 100 - 120) / 2, a.offsetY = (60 - (2 * 2 + 50)) / 2;
    art::Frame b;
    // The ampersand has to be escaped in the XML and come back as a plain character, or the lookup
    // by name at the end fails.
    b.name = "a&b.png";
    b.x = 200, b.y = 10, b.w = 8, b.h = 8, b.sourceW = 8, b.sourceH = 8;
    list.frames = {a, b};
    art::FrameList back;
    std::string error;
    ASSERT_TRUE(art::FrameList::parse(list.toPlist(), back, error)) << error;
    EXPECT_EQ(back.textureFileName, "fish_list.webp");
    EXPECT_EQ(back.textureWidth, 512);
    EXPECT_EQ(back.textureHeight, 256);
    ASSERT_EQ(back.frames.size(), 2u);
    const art::Frame* f = back.find("fish_1.png");
    // An ASSERT, because the checks below dereference the pointer.
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->x, 2);
    EXPECT_EQ(f->y, 4);
    EXPECT_EQ(f->w, 100);
    EXPECT_EQ(f->h, 50);
    EXPECT_EQ(f->offsetX, -4);
    EXPECT_EQ(f->offsetY, 3);
    EXPECT_EQ(f->sourceW, 120);
    EXPECT_EQ(f->sourceH, 60);
    EXPECT_EQ(f->colourX, 6);
    EXPECT_FALSE(f->rotated);
    EXPECT_NE(back.find("a&b.png"), nullptr);
}

TEST(FrameList, ReadsFormatThreeAndRejectsBrokenLists) {
    // This layout has its own keys for offset, size and source size, and textureRect nests
    // position and size as {{x,y},{w,h}}.
    const char* format3 = R"(<?xml version="1.0"?><plist version="1.0"><dict>
        <key>frames</key><dict><key>x.png</key><dict>
          <key>aliases</key><array/>
          <key>spriteOffset</key><string>{1,-2}</string>
          <key>spriteSize</key><string>{10,12}</string>
          <key>spriteSourceSize</key><string>{14,16}</string>
          <key>textureRect</key><string>{{3,4},{10,12}}</string>
          <key>textureRotated</key><true/>
        </dict></dict>
        <key>metadata</key><dict><key>format</key><integer>3</integer>
          <key>size</key><string>{64,32}</string><key>textureFileName</key><string>t.webp</string></dict>
      </dict></plist>)";
    art::FrameList list;
    std::string error;
    ASSERT_TRUE(art::FrameList::parse(format3, list, error)) << error;
    ASSERT_EQ(list.frames.size(), 1u);
    EXPECT_EQ(list.frames[0].x, 3);
    // The height stays 12 although the frame is marked rotated: width and height are expected as
    // written, not swapped.
    EXPECT_EQ(list.frames[0].h, 12);
    EXPECT_EQ(list.frames[0].offsetY, -2);
    EXPECT_EQ(list.frames[0].sourceW, 14);
    EXPECT_TRUE(list.frames[0].rotated);
    EXPECT_EQ(list.textureWidth, 64);

    // In order: empty text, frames given as a string instead of a dictionary, a rectangle with
    // only one pair, and a document that breaks off inside frames.
    const char* broken[] = {"", "<plist><dict><key>frames</key><string>x</string></dict></plist>",
                            "<plist><dict><key>frames</key><dict><key>a</key><dict><key>frame</key>"
                            "<string>{{1,2}}</string></dict></dict></dict></plist>",
                            "<plist><dict><key>frames</key><dict>"};
    for (const char* text : broken)
        EXPECT_FALSE(art::FrameList::parse(text, list, error)) << text;
}

}  // namespace
