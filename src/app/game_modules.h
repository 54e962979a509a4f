#pragma once
// The engine modules the game runs with besides input and tweens: the physics world and the
// interface, and the wiring between the modules that none of them owns: the frame's pointer reaches
// the interface at the input step, the interface projects world points (health bars, floating
// texts) with the main camera, and in the window the renderer draws the interface's list.
#include <string>

namespace engine {
class Engine;
namespace render {
class RenderModule;
}
}  // namespace engine

namespace app {

// Add after the input module. False with a reason (a broken configs/physics).
bool InstallGameModules(engine::Engine& engine, int screenWidth, int screenHeight, std::string& error);
void ConnectInterface(engine::Engine& engine, engine::render::RenderModule& renderer);

}  // namespace app
