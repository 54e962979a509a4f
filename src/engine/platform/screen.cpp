/*
 * Supplies the logical screen size and works out the centred rectangle it fills in a drawable;
 * DrawableToScreen maps points back through that rectangle, so it needs the same screen size that
 * Of was given.
 */
#include "engine/platform/screen.h"

#include "engine/core/engine.h"

#include <algorithm>
#include <cmath>

namespace engine {

int Screen::width() {
    // Before an engine exists, the default settings answer instead.
    return Engine::Exists() ? Engine::Get().screenWidth() : EngineSettings{}.screenWidth;
}
int Screen::height() {
    return Engine::Exists() ? Engine::Get().screenHeight() : EngineSettings{}.screenHeight;
}

ScreenFit ScreenFit::Of(int drawableWidth, int drawableHeight, int screenWidth, int screenHeight) {
    ScreenFit f;
    f.drawableWidth = drawableWidth;
    f.drawableHeight = drawableHeight;
    if (drawableWidth <= 0 || drawableHeight <= 0 || screenWidth <= 0 || screenHeight <= 0) return f;
    // The smaller ratio lets both sides fit. A 1080x1920 screen in a 1920x1080 drawable has ratios
    // 1.78 and 0.5625; 0.5625 gives 607.5 by 1080, so width rounds to 608 and x is (1920 - 608) /
    // 2 = 656.
    double scale = std::min(static_cast<double>(drawableWidth) / screenWidth,
                            static_cast<double>(drawableHeight) / screenHeight);
    f.width = std::max(1, static_cast<int>(std::lround(screenWidth * scale)));
    f.height = std::max(1, static_cast<int>(std::lround(screenHeight * scale)));
    f.width = std::min(f.width, drawableWidth);
    f.height = std::min(f.height, drawableHeight);
    f.x = (drawableWidth - f.width) / 2;
    f.y = (drawableHeight - f.height) / 2;
    return f;
}

Vector2 ScreenFit::DrawableToScreen(Vector2 p, int screenWidth, int screenHeight) const {
    if (width <= 0 || height <= 0) return {0, 0};
    float fromLeft = p.x - static_cast<float>(x);
    float fromBottom = (static_cast<float>(drawableHeight) - p.y) - static_cast<float>(y);
    float sx = fromLeft / static_cast<float>(width) * static_cast<float>(screenWidth);
    float sy = fromBottom / static_cast<float>(height) * static_cast<float>(screenHeight);
    // A point on the bars lands on the nearest screen edge.
    return {Clamp(sx, 0.0f, static_cast<float>(screenWidth)),
            Clamp(sy, 0.0f, static_cast<float>(screenHeight))};
}

}  // namespace engine
