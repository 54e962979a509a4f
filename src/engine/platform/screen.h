#pragma once
// The logical screen: the pixel size that input scripts, the interface and world-to-screen
// projection all speak (origin bottom-left, default 1080x1920). The engine owns it
// (EngineSettings::screenWidth/Height, Engine::SetScreenSize); these read the current engine's.
// A window of another size shows it scaled to fit, keeping its aspect, with bars on the sides
// that do not match.
#include "engine/math/math.h"

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static float aspect() { return static_cast<float>(width()) / static_cast<float>(height()); }
};

// Where the logical screen sits inside a drawable, in drawable pixels with the origin bottom-left
// (what glViewport takes).
struct ScreenFit {
    int x = 0, y = 0, width = 0, height = 0;
    int drawableWidth = 0, drawableHeight = 0;

    // The largest rectangle of the screen's aspect centred in the drawable.
    static ScreenFit Of(int drawableWidth, int drawableHeight, int screenWidth, int screenHeight);
    // A point in drawable pixels with the origin top-left (what window events give, once scaled
    // to drawable pixels) to logical screen pixels, origin bottom-left, clamped to the screen.
    Vector2 DrawableToScreen(Vector2 drawableTopLeft, int screenWidth, int screenHeight) const;
};

}  // namespace engine
