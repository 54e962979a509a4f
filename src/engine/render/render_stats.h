#pragma once
#include <cstddef>

namespace engine::render {

// What the last frame cost the GPU side, for the window's summary and the benchmarks.
struct RenderStats {
    int drawCalls = 0;
    size_t triangles = 0;
    size_t meshInstances = 0;
    size_t particles = 0;
};

}  // namespace engine::render
