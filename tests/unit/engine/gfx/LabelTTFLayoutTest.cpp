/*
 * Checks how LabelTTF breaks lines, sizes itself and reuses rendered pictures, by asking the label
 * for its lines, size, texture and render count instead of reading pixels. The fixture asks for no
 * GL view or renderer, so nothing is drawn here. Its TearDown empties the shared caches, which
 * keeps one test's pictures from being reused in the next.
 */
#include <gtest/gtest.h>

#include "GLTestSupport.h"
#include "engine/gfx/LabelTTF.h"

namespace engine::test {
namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class LabelTTFLayout : public ::testing::Test {
  protected:
    void TearDown() override {
        LabelTTF::purgeCaches();
        Director::resetInstance();
    }
};

TEST_F(LabelTTFLayout, WrapsAtSpacesInsideTheBoxAndKeepsLineBreaks) {
    RefPtr<LabelTTF> label = LabelTTF::create("one two three four five six", kFont, 20.f, Size(120.f, 0.f));
    ASSERT_NE(label, nullptr);
    ASSERT_GT(label->getLines().size(), 1u);
    std::string joined;
    for (const std::string& line : label->getLines()) {
        // Joining the lines with single spaces must give back the input, which shows that a break
        // replaces exactly one space and loses no word.
        joined += (joined.empty() ? "" : " ") + line;
        EXPECT_FALSE(line.empty());
        EXPECT_NE(line.front(), ' ');
    }
    EXPECT_EQ(joined, "one two three four five six");
    EXPECT_EQ(label->getContentSize().width, 120.f);

    label->setString("first\nsecond\n\nfourth");
    ASSERT_EQ(label->getLines().size(), 4u);
    EXPECT_EQ(label->getLines()[2], "");

    // A word wider than the box is cut between letters; an accented UTF-8 word stays whole letters.
    label->setDimensions(Size(40.f, 0.f));
    // Eight letters of two bytes each and no space: breaks can only fall inside the word, and an
    // odd line length would mean a cut within a letter.
    label->setString("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
    ASSERT_GT(label->getLines().size(), 1u);
    for (const std::string& line : label->getLines()) {
        EXPECT_EQ(line.size() % 2, 0u) << "a letter was split";
    }
}

TEST_F(LabelTTFLayout, ContentSizeFollowsTheBoxOrTheTextWithItsOutline) {
    RefPtr<LabelTTF> fitted = LabelTTF::create("Hello", kFont, 20.f);
    ASSERT_NE(fitted, nullptr);
    Size plain = fitted->getContentSize();
    EXPECT_GT(plain.width, 20.f);
    EXPECT_GT(plain.height, 15.f);
    fitted->enableOutline(Color4B(0, 0, 0, 255), 3);
    // An outline of 3 adds 3 on both sides, hence 6 in width and in height.
    EXPECT_EQ(fitted->getContentSize(), Size(plain.width + 6.f, plain.height + 6.f));

    RefPtr<LabelTTF> boxed = LabelTTF::create("Hello", kFont, 20.f, Size(200.f, 100.f),
                                              TextHAlignment::Center, TextVAlignment::Center);
    EXPECT_EQ(boxed->getContentSize(), Size(200.f, 100.f));
    EXPECT_EQ(LabelTTF::create("x", "/no/such/font.ttf", 20.f), nullptr);
}

TEST_F(LabelTTFLayout, OnlyShapeChangesRenderAndOnlyThatLabel) {
    RefPtr<LabelTTF> a = LabelTTF::create("100", kFont, 20.f);
    RefPtr<LabelTTF> b = LabelTTF::create("200", kFont, 20.f);
    int aBefore = a->getRenderCount(), bBefore = b->getRenderCount();
    a->setString("101");
    // Setting the same string again must not render again, and the colour and opacity calls below
    // must not either, so the count rises by exactly one.
    a->setString("101");
    a->setColor(Color3B{255, 0, 0});
    a->setTextColor(Color4B(0, 255, 0, 255));
    a->setOpacity(100);
    EXPECT_EQ(a->getRenderCount(), aBefore + 1);
    EXPECT_EQ(b->getRenderCount(), bBefore);
    // Equal labels share one picture.
    RefPtr<LabelTTF> c = LabelTTF::create("200", kFont, 20.f);
    EXPECT_EQ(c->getTexture(), b->getTexture());
    EXPECT_NE(a->getTexture(), b->getTexture());
    EXPECT_EQ(a->getTexture()->getPixelsWide(), int(a->getContentSize().width));
}

}  // namespace
}  // namespace engine::test
