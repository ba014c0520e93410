// A picture another sheet copies must show exactly as in the sheet it was drawn into (a lossy one included):
// the copy keeps every texel around it that filtering can reach, and the first sheet's texture stays the same
// when it no longer lists the picture.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "tools/art/FrameList.h"
#include "tools/art/ResolutionGroup.h"
#include "tools/art/SheetBuilder.h"
#include "tools/art/TextureCodec.h"

namespace {

namespace fs = std::filesystem;

// A soft-edged disc and a striped box: transparent texels next to opaque ones, colours the lossy coder
// changes.
const std::string kDisc =
    "<svg xmlns='http://www.w3.org/2000/svg' width='90' height='70'><defs><radialGradient id='g'>"
    "<stop offset='0' stop-color='#d23a2a'/><stop offset='1' stop-color='#2f86c8' stop-opacity='0'/>"
    "</radialGradient></defs><ellipse cx='47' cy='33' rx='30' ry='22' fill='url(#g)'/></svg>";
const std::string kBox =
    "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='48'><rect x='6' y='5' width='50' height='36' "
    "fill='#3fae4a'/><rect x='6' y='20' width='50' height='6' fill='#ffe27a' fill-opacity='0.5'/></svg>";

std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SharedPictures : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/brookvane-shared-pictures-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
    }
    void TearDown() override { fs::remove_all(root_); }

    // Builds "first/first_list" (lossy) under `out` with `layout` as the layout folder.
    bool buildFirst(const fs::path& out, const std::set<std::string>& unlisted) const {
        art::SheetBuilder first("first/first_list", {{"disc.png", kDisc}, {"box.png", kBox}});
        first.setQuality(80);
        first.setUnlisted(unlisted);
        first.setLayoutFolder((out / "layout").string());
        return first.build(out.string());
    }

    fs::path root_;
};

TEST_F(SharedPictures, ACopiedPictureKeepsItsTexelsAndTheFirstSheetItsTexture) {
    ASSERT_TRUE(buildFirst(root_ / "plain", {}));
    ASSERT_TRUE(buildFirst(root_ / "shared", {"disc.png"}));
    art::FrameSource copy{"disc.png", "", false, true};
    copy.copyFrom = "first/first_list";
    art::SheetBuilder second("second/second_list", {{"box2.png", kBox}, copy});
    second.setLayoutFolder((root_ / "shared" / "layout").string());
    ASSERT_TRUE(second.build((root_ / "shared").string()));

    for (const auto& group : art::ResolutionGroup::all()) {
        SCOPED_TRACE(group.folder);
        const fs::path plain = root_ / "plain" / group.folder, shared = root_ / "shared" / group.folder;
        EXPECT_EQ(read(plain / "first/first_list.webp"), read(shared / "first/first_list.webp"))
            << "leaving a picture out of the list changed the texture";
        art::FrameList before, firstList, secondList;
        std::string error;
        ASSERT_TRUE(art::FrameList::load((plain / "first/first_list.plist").string(), before, error))
            << error;
        ASSERT_TRUE(art::FrameList::load((shared / "first/first_list.plist").string(), firstList, error));
        ASSERT_TRUE(art::FrameList::load((shared / "second/second_list.plist").string(), secondList, error));
        EXPECT_EQ(firstList.find("disc.png"), nullptr) << "both sheets list the picture";
        ASSERT_NE(firstList.find("box.png"), nullptr);

        const art::Frame* from = before.find("disc.png");
        const art::Frame* to = secondList.find("disc.png");
        ASSERT_NE(from, nullptr);
        ASSERT_NE(to, nullptr);
        EXPECT_EQ(to->w, from->w);
        EXPECT_EQ(to->h, from->h);
        EXPECT_EQ(to->offsetX, from->offsetX);
        EXPECT_EQ(to->offsetY, from->offsetY);
        EXPECT_EQ(to->sourceW, from->sourceW);
        EXPECT_EQ(to->sourceH, from->sourceH);
        const art::Image a = art::TextureCodec::loadWebp((plain / "first/first_list.webp").string());
        const art::Image b = art::TextureCodec::loadWebp((shared / "second/second_list.webp").string());
        ASSERT_FALSE(a.empty());
        ASSERT_FALSE(b.empty());
        // The picture and the ring of texels filtering at its edge reaches, transparent ones with their
        // colour.
        int differing = 0;
        for (int y = -1; y <= from->h; ++y) {
            for (int x = -1; x <= from->w; ++x) {
                const uint8_t* p = a.at(from->x + x, from->y + y);
                const uint8_t* q = b.at(to->x + x, to->y + y);
                differing += std::equal(p, p + 4, q) ? 0 : 1;
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(SharedPictures, ACopyOfAPictureTheFirstSheetLacksFails) {
    ASSERT_TRUE(buildFirst(root_, {}));
    art::FrameSource copy{"missing.png", "", false, true};
    copy.copyFrom = "first/first_list";
    art::SheetBuilder second("second/second_list", {copy});
    second.setLayoutFolder((root_ / "layout").string());
    EXPECT_FALSE(second.build(root_.string()));
}

}  // namespace
