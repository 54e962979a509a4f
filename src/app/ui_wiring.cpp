/*
 * Adds two modules to the engine: the interface itself and a feed that copies the pointer state
 * into it on each input step. World points are projected through whichever camera is main at the
 * time of the call.
 */
#include "app/ui_wiring.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_module.h"

namespace app {

namespace {
// Runs at step 1, after the input module, so the interface sees this frame's pointer.
class PointerFeed final : public engine::EngineModule {
public:
    // Holds references only, so the input and the interface must both outlive this module.
    PointerFeed(engine::Input& input, engine::ui::UiModule& ui) : input_(input), ui_(ui) {}
    void OnInput() override {
        engine::ui::PointerState s;
        s.position = input_.pointerPosition();
        s.pressed = input_.GetPointerDown();
        s.released = input_.GetPointerUp();
        s.held = input_.GetPointer();
        ui_.SetPointer(s);
    }

private:
    engine::Input& input_;
    engine::ui::UiModule& ui_;
};
}  // namespace

engine::ui::UiModule& AddInterface(engine::Engine& engine, int screenWidth, int screenHeight) {
    auto* ui = engine.AddModule(std::make_unique<engine::ui::UiModule>(
        engine, engine::Vector2{static_cast<float>(screenWidth), static_cast<float>(screenHeight)}));
    ui->SetWorldToScreen([](const engine::Vector3& world) {
        engine::Camera* cam = engine::Camera::main();
        // With no main camera the answer is a fixed point with negative z.
        return cam ? cam->WorldToScreenPoint(world) : engine::Vector3{0, 0, -1};
    });
    engine.AddModule(std::make_unique<PointerFeed>(engine::GetInput(), *ui));
    return *ui;
}

}  // namespace app
