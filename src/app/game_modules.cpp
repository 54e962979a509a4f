/*
 * Adds physics and the interface to the engine and wires them to input, camera and renderer. At
 * each input step PointerToInterface copies the pointer's state into the interface, and the
 * interface asks the main camera to project world points. The input must exist before
 * InstallGameModules runs, because the bridge keeps a reference to it.
 */
#include "app/game_modules.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/render_module.h"
#include "engine/ui/ui_module.h"

#include <memory>

namespace app {

namespace {

// Hands the frame's primary pointer to the interface; runs after the input module's step.
class PointerToInterface final : public engine::EngineModule {
public:
    PointerToInterface(engine::Input& input, engine::ui::UiModule& ui) : input_(input), ui_(ui) {}
    void OnInput() override {
        engine::ui::PointerState p;
        p.position = input_.pointerPosition();
        p.pressed = input_.GetPointerDown();
        // A cancelled touch lets go without clicking what lies under it.
        p.released = input_.GetPointerUp() && !input_.pointerCancelled();
        p.held = input_.GetPointer();
        ui_.SetPointer(p);
    }

private:
    engine::Input& input_;
    engine::ui::UiModule& ui_;
};

}  // namespace

bool InstallGameModules(engine::Engine& engine, int screenWidth, int screenHeight, std::string& error) {
    // Comes first, so a failure returns before the interface or the bridge is added.
    if (!engine::PhysicsWorld::Install(engine, error)) return false;
    auto* ui = engine.AddModule(std::make_unique<engine::ui::UiModule>(
        engine, engine::Vector2(static_cast<float>(screenWidth), static_cast<float>(screenHeight))));
    // The camera is looked up on every call, so a change of main camera is followed; with none,
    // the result is (0, 0, -1).
    ui->SetWorldToScreen([](const engine::Vector3& world) {
        engine::Camera* camera = engine::Camera::main();
        return camera ? camera->WorldToScreenPoint(world) : engine::Vector3(0, 0, -1);
    });
    engine.AddModule(std::make_unique<PointerToInterface>(engine::GetInput(), *ui));
    return true;
}

// Does nothing without an interface module. The renderer keeps a plain pointer to it, so the
// module must outlive that use.
void ConnectInterface(engine::Engine& engine, engine::render::RenderModule& renderer) {
    if (auto* ui = engine.GetModule<engine::ui::UiModule>())
        renderer.SetUiSource([ui]() -> const engine::ui::UiDrawList* { return &ui->DrawList(); });
}

}  // namespace app
