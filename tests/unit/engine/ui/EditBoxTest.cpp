#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/gfx/ClippingNode.h"
#include "engine/ui/EditBox.h"

namespace engine::test {
namespace {

class EditBoxTest : public UiTest, public EditBoxDelegate {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        box = EditBox::create(Size(300.f, 50.f), "", kUiFont);
        ASSERT_NE(box, nullptr);
        box->setPosition(360.f, 640.f);  // 210..510 x 615..665
        box->setDelegate(this);
        scene->addChild(box);
        frame();
    }
    void editBoxEditingDidBegin(EditBox*) override { events.push_back("begin"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { changes.push_back(text); }
    void editBoxEditingDidEnd(EditBox*) override { events.push_back("end"); }
    void editBoxReturn(EditBox*) override { events.push_back("return"); }

    RefPtr<EditBox> box;
    std::vector<std::string> events, changes;
};

TEST_F(EditBoxTest, TappingFocusesAndTypedTextReportsEveryChange) {
    EXPECT_FALSE(EditBox::insertTextInFocused("x"));
    tap(Vec2(300.f, 640.f));
    ASSERT_TRUE(box->isEditing());
    EXPECT_TRUE(EditBox::insertTextInFocused("ab"));
    EXPECT_TRUE(EditBox::insertTextInFocused("\xD0\xB6"));  // a Cyrillic letter
    EXPECT_TRUE(EditBox::handleKeyInFocused(SDLK_BACKSPACE));
    EXPECT_EQ(box->getText(), "ab");
    EXPECT_EQ(changes, (std::vector<std::string>{"ab", "ab\xD0\xB6", "ab"}));

    EXPECT_TRUE(box->isCaretVisible());
    frames(40);  // past one blink
    EXPECT_FALSE(box->isCaretVisible());

    EXPECT_TRUE(EditBox::handleKeyInFocused(SDLK_RETURN));
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "return", "end"}));
    EXPECT_FALSE(EditBox::handleKeyInFocused(SDLK_BACKSPACE));

    tap(Vec2(300.f, 640.f));
    tap(Vec2(10.f, 10.f));  // elsewhere: editing ends
    EXPECT_FALSE(box->isEditing());
}

TEST_F(EditBoxTest, PasswordMasksAndPlaceholderShowsWhileEmpty) {
    box->setPlaceHolder("Password");
    box->setPlaceholderFontColor(Color3B{128, 128, 128});
    box->setFontColor(Color3B{0, 0, 0});
    EXPECT_EQ(box->getDisplayedText(), "Password");
    EXPECT_EQ(box->getLabel()->getColor(), (Color3B{128, 128, 128}));
    box->setInputFlag(EditBox::InputFlag::Password);
    box->openKeyboard();
    box->insertText("s3cr\xC3\xA9t");
    EXPECT_EQ(box->getText(), "s3cr\xC3\xA9t");
    EXPECT_EQ(box->getDisplayedText(), "******");
    EXPECT_EQ(box->getLabel()->getString(), "******");
    EXPECT_EQ(box->getLabel()->getColor(), (Color3B{0, 0, 0}));
}

TEST_F(EditBoxTest, TextWiderThanTheBoxScrollsSoItsEndStaysInside) {
    tap(Vec2(300.f, 640.f));
    box->insertText("short");
    EXPECT_FLOAT_EQ(box->getLabel()->getPositionX(), 6.f);
    box->insertText(std::string(60, 'w'));
    LabelTTF* label = box->getLabel();
    float right = label->getPositionX() + label->getTextWidth();
    EXPECT_LT(label->getPositionX(), 0.f);
    EXPECT_LE(right, 300.f - 6.f);
    EXPECT_GT(right, 300.f - 6.f - 2.f);
    // Only what lies inside the box is drawn: the label is clipped to the box's inner area.
    EXPECT_NE(dynamic_cast<ClippingNode*>(label->getParent()), nullptr);
}

TEST_F(EditBoxTest, ModesAndCapitalsShapeWhatIsTyped) {
    struct Case {
        EditBox::InputMode mode;
        EditBox::InputFlag flag;
        int maxLength;
        std::vector<const char*> typed;
        const char* text;
    };
    const Case cases[] = {
        {EditBox::InputMode::EmailAddress, EditBox::InputFlag::Sensitive, 0, {"me @", "x.org"}, "me@x.org"},
        {EditBox::InputMode::Any, EditBox::InputFlag::InitialCapsSentence, 0, {"hi. ", "yo"}, "Hi. Yo"},
        {EditBox::InputMode::Any,
         EditBox::InputFlag::InitialCapsWord,
         0,
         {"big ", "\xD1\x80", "yba"},
         "Big \xD0\xA0yba"},
        {EditBox::InputMode::Any, EditBox::InputFlag::InitialCapsAllCharacters, 0, {"abc"}, "ABC"},
        {EditBox::InputMode::Numeric, EditBox::InputFlag::Sensitive, 0, {"1a2.5"}, "12.5"},
        {EditBox::InputMode::Any, EditBox::InputFlag::Sensitive, 4, {"abcdef"}, "abcd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        box->setText("");
        box->setInputMode(c.mode);
        box->setInputFlag(c.flag);
        box->setMaxLength(c.maxLength);
        for (const char* typed : c.typed) {
            box->insertText(typed);
        }
        EXPECT_EQ(box->getText(), c.text);
    }
}

}  // namespace
}  // namespace engine::test
