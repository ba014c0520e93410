/*
 * Fills a rectangle with one colour: the init overloads funnel into the one that stores size,
 * colour and opacity, and draw() turns those into two triangles.
 */
#include "engine/scene/LayerColor.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

RefPtr<LayerColor> LayerColor::create(Color4B color) {
    return createWithInit<LayerColor>(color);
}

RefPtr<LayerColor> LayerColor::create(Color4B color, float width, float height) {
    return createWithInit<LayerColor>(color, width, height);
}

bool LayerColor::init() {
    // Fully transparent, so draw() emits nothing until the opacity is raised.
    return init(Color4B(0, 0, 0, 0));
}

bool LayerColor::init(Color4B color) {
    Size win = Director::getInstance()->getWinSize();
    return init(color, win.width, win.height);
}

bool LayerColor::init(Color4B color, float width, float height) {
    if (!Layer::init()) {
        return false;
    }
    // Set after the base init so that the requested size replaces any size chosen there.
    setContentSize(Size(width, height));
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& world) {
    uint8_t alpha = getDisplayedOpacity();
    const Size& size = getContentSize();
    if (alpha == 0 || size.width <= 0.f || size.height <= 0.f) {
        return;
    }
    Color4B color(getDisplayedColor(), alpha);
    const Vec2 corners[4] = {{0.f, 0.f}, {size.width, 0.f}, {0.f, size.height}, {size.width, size.height}};
    Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 p = world.apply(corners[i]);
        vertices[i].x = p.x;
        vertices[i].y = p.y;
        vertices[i].color = color;
    }
    // Corners run lower-left, lower-right, upper-left, upper-right; the two triangles share the
    // diagonal between corners 1 and 2.
    static const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
    renderer.drawTriangles(nullptr, BlendMode::Alpha, vertices, 4, indices, 6);
}

}  // namespace engine
