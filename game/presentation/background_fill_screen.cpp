/*
 * Both classes compare the backdrop's aspect with the screen's once, at Start, and scale evenly on
 * all axes, so the backdrop keeps its proportions. The first works in height over width, the
 * second in width over height. An aspect of 0 means unknown and leaves the scale alone.
 */
#include "game/presentation/background_fill_screen.h"

#include "engine/view/screen.h"

namespace {

float ScreenWidthOverHeight() { return static_cast<float>(engine::Screen::width()) / engine::Screen::height(); }

}  // namespace

float BackgroundFillScreen::BackgroundAspect() const {
    const engine::Vector3 s = transform()->localScale();
    switch (BGType) {
        case ::BGType::Sprite: {
            if (!sr) return 0;
            const engine::Vector3 size = sr->transform()->lossyScale();
            const float height = sr->mesh == engine::PrimitiveMesh::Quad ? size.z : size.y;
            return size.x != 0 ? height / size.x : 0;
        }
        case ::BGType::ScaleXZ: return s.x != 0 ? s.z / s.x : 0;
        case ::BGType::ScaleXY: return s.x != 0 ? s.y / s.x : 0;
    }
    return 0;
}

void BackgroundFillScreen::Start() {
    firstBGScale = transform()->localScale();
    const float a = BackgroundAspect();
    const float b = 1.0f / ScreenWidthOverHeight();
    // On a 1080 x 1920 screen b is about 1.78, so a backdrop twice as tall as wide grows by 1.125.
    // The negated test also returns when the ratio is not a number.
    if (!(a > b)) return;
    const float k = a / b;
    transform()->SetLocalScale(firstBGScale * k);
    for (auto& child : childBg)
        if (child) child->SetLocalScale(child->localScale() * k);
}

void BackgroundFillScreenVertical::Start() {
    firstBGScale = transform()->localScale();
    const engine::Vector3 s = firstBGScale;
    float a = 0;
    switch (BGType) {
        case ::BGType::ScaleXY: a = s.y != 0 ? s.x / s.y : 0; break;
        case ::BGType::ScaleXZ: a = s.z != 0 ? s.x / s.z : 0; break;
        case ::BGType::Sprite: a = 0.5625f; break;
    }
    const float b = ScreenWidthOverHeight();
    if (a > b) {
        transform()->SetLocalScale(s * (a / b));
    } else if (BGType == ::BGType::Sprite && a > 0) {
        // On a 3:4 screen b is 0.75, so the sprite grows by 0.75 / 0.5625, about 1.33.
        transform()->SetLocalScale(s * (b / a));
    }
}
