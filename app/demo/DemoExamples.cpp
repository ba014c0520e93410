/*
 * Holds six small demonstrations of engine features and the function that lists them. Constructing
 * an example builds no nodes: init fills the panel, and after that update moves things by elapsed
 * time, which the animated examples add up in their own time_. Several keep plain pointers to
 * nodes that the panel holds, so those examples depend on the panel staying alive. The sheet
 * frames must be in the frame cache and the digit font in the assets folder before init runs. None
 * of the examples draws on the overlay.
 */
#include <cmath>
#include <cstdio>

#include "DemoExample.h"
#include "engine/base/Log.h"
#include "engine/gfx/ClippingNode.h"
#include "engine/gfx/LabelBMFont.h"
#include "engine/gfx/LabelTTF.h"
#include "engine/gfx/ProgressTimer.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TableView.h"

namespace demo {

using namespace engine;

namespace {

// Sheet frames: an upright frame, one stored turned in the sheet, a tinted one, a flipped one.
class SheetExample : public DemoExample {
  public:
    std::string title() const override { return "Sprite sheet"; }
    bool init(Node* panel, Size size) override {
        const struct {
            const char* frame;
            float x, y;
            Color3B tint;
            bool flip;
        } sprites[] = {
            {"fish.png", 0.3f, 0.7f, Color3B::WHITE, false},
            {"fish_turned.png", 0.7f, 0.7f, Color3B::WHITE, false},
            {"fish.png", 0.3f, 0.3f, Color3B{90, 160, 255}, false},
            {"fish_turned.png", 0.7f, 0.3f, Color3B{120, 255, 120}, true},
        };
        // Positions are fractions of the panel: 0.3 in a panel 360 wide gives 108. The sprites
        // enter fish_ in table order, and update relies on that order.
        for (const auto& s : sprites) {
            // A null sprite means the frame could not be had by this name, and the whole example
            // then counts as failed.
            RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName(s.frame);
            if (!sprite) {
                return false;
            }
            sprite->setPosition(size.width * s.x, size.height * s.y);
            sprite->setColor(s.tint);
            sprite->setFlippedX(s.flip);
            panel->addChild(sprite);
            // A plain pointer: the RefPtr ends with this pass of the loop, and from then on the
            // panel's child list keeps the sprite alive.
            fish_.push_back(sprite.get());
        }
        return true;
    }
    void update(float dt) override {
        time_ += dt;
        // Entries 1 and 3 are the two fish_turned.png sprites. At 45 degrees a second a full turn
        // takes 8 seconds, and fmod keeps the angle below 360.
        fish_[1]->setRotation(std::fmod(time_ * 45.f, 360.f));
        // The sine swings the opacity between 55 and 255, just within a uint8_t. A larger swing or
        // a higher middle value would leave that range.
        fish_[3]->setOpacity(uint8_t(155 + 100 * std::sin(time_ * 2.f)));
    }

  private:
    std::vector<Sprite*> fish_;
    float time_ = 0.f;
};

// A TrueType label with an outline wrapped in a box, and a bitmap-font counter.
class LabelsExample : public DemoExample {
  public:
    explicit LabelsExample(std::string assets) : assets_(std::move(assets)) {}
    std::string title() const override { return "Labels"; }
    bool init(Node* panel, Size size) override {
        // The wrapping width leaves 40 units of the panel free, and the explicit line break adds
        // to the automatic ones.
        RefPtr<LabelTTF> text = LabelTTF::create("A pike of 2.5 kg\nbroke the line!", kDemoFont, 30.f,
                                                 Size(size.width - 40.f, 0.f), TextHAlignment::Center);
        if (!text) {
            return false;
        }
        text->setTextColor(Color4B(148, 0, 0, 255));
        text->enableOutline(Color4B(255, 255, 255, 255), 3);
        text->setPosition(size.width * 0.5f, size.height * 0.65f);
        panel->addChild(text);
        // Opens the font that makeDemoAssets wrote. The starting text is replaced at the first
        // update.
        counter_ = LabelBMFont::create("0", assets_ + "/demo_digits.fnt", 0.f, TextHAlignment::Center);
        if (!counter_) {
            return false;
        }
        counter_->setPosition(size.width * 0.5f, size.height * 0.25f);
        counter_->setColor(Color3B{255, 220, 80});
        panel->addChild(counter_);
        return true;
    }
    void update(float dt) override {
        time_ += dt;
        char text[32];
        // At 12.34 seconds the text is "+123 x4": tenths of a second, then 12 % 9 + 1. The second
        // number runs from 1 to 9 and starts again. The font holds only the digits, "+-x:%" and
        // the space, so another character here needs a glyph there too.
        std::snprintf(text, sizeof text, "+%d x%d", int(time_ * 10.f), 1 + int(time_) % 9);
        counter_->setString(text);
    }

  private:
    std::string assets_;
    RefPtr<LabelBMFont> counter_;
    float time_ = 0.f;
};

// Stripes seen through a star-shaped alpha stencil, and the same stripes with a star-shaped hole.
class ClippingExample : public DemoExample {
  public:
    std::string title() const override { return "Clipping"; }
    bool init(Node* panel, Size size) override {
        // The first pass shows the stripes inside the stencil, the second is inverted and shows
        // them outside it.
        for (int i = 0; i < 2; ++i) {
            // makeDemoAssets draws star.png with discPixel, so the stencil is a round disc, 48
            // pixels wide and 144 after scaling.
            RefPtr<Sprite> stencil = Sprite::createWithSpriteFrameName("star.png");
            if (!stencil) {
                return false;
            }
            stencil->setScale(3.f);
            RefPtr<ClippingNode> clip = ClippingNode::create(stencil.get());
            // The disc's rim has an alpha of 120 out of 255, about 0.47, and so counts as part of
            // the shape. Pixels outside the disc have 0 and do not.
            clip->setAlphaThreshold(0.05f);
            clip->setInverted(i == 1);
            clip->setPosition(size.width * (i == 0 ? 0.28f : 0.72f), size.height * 0.45f);
            RefPtr<Node> stripes = Node::create();
            // Nine stripes of 18 units span -81 to 81 across and -90 to 90 up, centred on the
            // node's origin. The disc's radius is 72, so it stays covered at every angle. For
            // negative odd k the remainder is -1, which still counts as true, so the colours
            // alternate across zero.
            for (int k = -4; k <= 4; ++k) {
                RefPtr<LayerColor> stripe = LayerColor::create(
                    k % 2 ? Color4B(40, 120, 220, 255) : Color4B(250, 250, 250, 255), 18.f, 180.f);
                stripe->setPosition(float(k) * 18.f - 9.f, -90.f);
                stripes->addChild(stripe);
            }
            clip->addChild(stripes);
            panel->addChild(clip);
            stripes_.push_back(stripes.get());
        }
        return true;
    }
    void update(float dt) override {
        time_ += dt;
        // Only the stripes turn. The clipping node and its stencil stay still, so the outline does
        // not move.
        for (Node* stripes : stripes_) {
            stripes->setRotation(time_ * 30.f);
        }
    }

  private:
    std::vector<Node*> stripes_;
    float time_ = 0.f;
};

// A radial timer sweeping clockwise, one counter-clockwise, and a bar.
class ProgressExample : public DemoExample {
  public:
    std::string title() const override { return "Progress timers"; }
    bool init(Node* panel, Size size) override {
        for (int i = 0; i < 3; ++i) {
            RefPtr<Sprite> picture = Sprite::createWithSpriteFrameName(i == 2 ? "fish.png" : "bubble.png");
            if (!picture) {
                return false;
            }
            RefPtr<ProgressTimer> timer = ProgressTimer::create(picture.get());
            timer->setReverseDirection(i == 1);
            // Only the fish gets a type of its own. The two bubbles keep the type a ProgressTimer
            // starts with.
            if (i == 2) {
                timer->setType(ProgressTimer::Type::Bar);
                timer->setMidpoint(Vec2(0.f, 0.5f));
                timer->setPosition(size.width * 0.5f, size.height * 0.25f);
            } else {
                timer->setScale(2.f);
                timer->setPosition(size.width * (i == 0 ? 0.28f : 0.72f), size.height * 0.62f);
            }
            panel->addChild(timer);
            timers_.push_back(timer.get());
        }
        // Gives the timers their first value, 25 percent, before any frame is drawn.
        update(0.f);
        return true;
    }
    void update(float dt) override {
        time_ += dt;
        // Runs from 25 up to just under 100 and starts again every 3.75 seconds: 3 seconds give 25
        // + 60 = 85, 4 seconds give 25 + 5 = 30.
        float percentage = 25.f + std::fmod(time_ * 20.f, 75.f);
        for (ProgressTimer* timer : timers_) {
            timer->setPercentage(percentage);
        }
    }

  private:
    std::vector<ProgressTimer*> timers_;
    float time_ = 0.f;
};

// A scrolling list of thirty rows built from a handful of reused cells.
class TableExample : public DemoExample, public TableViewDataSource, public TableViewDelegate {
  public:
    std::string title() const override { return "Table view"; }
    bool init(Node* panel, Size size) override {
        // The example passes itself as data source and here also as delegate, so it must live for
        // as long as the table may call back.
        table_ = TableView::create(this, Size(size.width - 40.f, size.height - 70.f));
        table_->setPosition(20.f, 10.f);
        table_->setDelegate(this);
        table_->setScrollBarEnabled(true);
        panel->addChild(table_);
        // Comes last because the row size is worked out from table_, which must be set before the
        // table asks for rows.
        table_->reloadData();
        return true;
    }
    ssize_t numberOfCellsInTableView(TableView*) override { return 30; }
    Size tableCellSizeForIndex(TableView*, ssize_t) override {
        // Rows are 56 high and their background is 52, which leaves a gap of 4 between neighbours.
        // Thirty rows make 1680 units to scroll through.
        return Size(table_->getViewSize().width, 56.f);
    }
    RefPtr<TableViewCell> tableCellAtIndex(TableView* table, ssize_t idx) override {
        // A null result means there is no cell to reuse. Only then are the background and label
        // made; a reused cell brings its own along.
        RefPtr<TableViewCell> cell = table->dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            RefPtr<LayerColor> back =
                LayerColor::create(Color4B(30, 60, 90, 255), table->getViewSize().width, 52.f);
            // The names are how the code below finds these children again, so they must match the
            // strings in the getChildByName calls.
            back->setName("back");
            cell->addChild(back);
            RefPtr<LabelTTF> label = LabelTTF::create("", kDemoFont, 24.f);
            label->setAnchorPoint(Vec2(0.f, 0.5f));
            label->setPosition(14.f, 26.f);
            label->setName("label");
            cell->addChild(label);
        }
        // Runs for new and reused cells alike, or a reused one would still show its former row.
        // Index 0 reads "Catch 1".
        cell->getChildByName<LabelTTF>("label")->setString("Catch " + std::to_string(idx + 1));
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override {
        log("demo: row %d tapped", int(cell->getIdx()) + 1);
    }
    void tableCellHighlight(TableView*, TableViewCell* cell) override {
        cell->getChildByName("back")->setColor(Color3B{60, 110, 160});
    }
    void tableCellUnhighlight(TableView*, TableViewCell* cell) override {
        // The same colour the background was created with, so a released row looks as it did
        // before. Change the two together.
        cell->getChildByName("back")->setColor(Color3B{30, 60, 90});
    }

  private:
    RefPtr<TableView> table_;
};

// An e-mail field and a password field with placeholders.
class EditBoxExample : public DemoExample, public EditBoxDelegate {
  public:
    std::string title() const override { return "Edit boxes"; }
    bool init(Node* panel, Size size) override {
        const char* placeholders[] = {"e-mail", "password"};
        for (int i = 0; i < 2; ++i) {
            RefPtr<EditBox> box = EditBox::create(Size(size.width - 60.f, 56.f), "", kDemoFont);
            if (!box) {
                return false;
            }
            RefPtr<LayerColor> back =
                LayerColor::create(Color4B(250, 250, 240, 255), size.width - 60.f, 56.f);
            // Order -1 places the pale plate behind children with a higher order.
            box->addChild(back, -1);
            box->setPosition(size.width * 0.5f, size.height * (i == 0 ? 0.62f : 0.32f));
            box->setPlaceHolder(placeholders[i]);
            box->setPlaceholderFontColor(Color3B{150, 150, 150});
            box->setFontColor(Color3B{20, 20, 40});
            // Field 0 is the e-mail field and field 1 the password field. The mode, flag, position
            // and starting text all follow this index.
            box->setInputMode(i == 0 ? EditBox::InputMode::EmailAddress : EditBox::InputMode::SingleLine);
            box->setInputFlag(i == 0 ? EditBox::InputFlag::Sensitive : EditBox::InputFlag::Password);
            box->setDelegate(this);
            box->setText(i == 0 ? "angler@example.org" : "");
            panel->addChild(box);
            boxes_.push_back(box);
        }
        // Replaces the empty text from the loop, so both fields hold text when init returns. Index
        // 1 exists here because the loop leaves early if a box is missing.
        boxes_[1]->setText("trout");
        return true;
    }
    void editBoxReturn(EditBox*) override {}

  private:
    std::vector<RefPtr<EditBox>> boxes_;
};

}  // namespace

// The order sets the place on screen, since buildScene fills two columns row by row: the sprite
// sheet is top left, the labels top right. Six examples fill the three rows, and a seventh would
// land below the window.
std::vector<std::unique_ptr<DemoExample>> makeExamples(const std::string& assets) {
    std::vector<std::unique_ptr<DemoExample>> examples;
    examples.push_back(std::make_unique<SheetExample>());
    examples.push_back(std::make_unique<LabelsExample>(assets));
    examples.push_back(std::make_unique<ClippingExample>());
    examples.push_back(std::make_unique<ProgressExample>());
    examples.push_back(std::make_unique<TableExample>());
    examples.push_back(std::make_unique<EditBoxExample>());
    return examples;
}

}  // namespace demo
