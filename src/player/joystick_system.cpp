/*
 * Turns a pointer drag into a world direction and publishes it in game->Joystick. OnInit works out
 * the scale from pixels to canvas units and prepares the two images. OnUpdate then handles press,
 * release and drag in that order, and Idle publishes zero whenever no drag is running. The drag
 * lives in touched and touchPos between frames.
 */
#include "player/joystick_system.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"
#include "framework/game_data.h"
#include "framework/ui_manager.h"

namespace Vornel {

namespace {
engine::ui::RectTransform* RectOf(const engine::Ref<engine::ui::Image>& image) {
    return image ? image->GetComponent<engine::ui::RectTransform>() : nullptr;
}
}  // namespace

void JoystickSystem::OnInit() {
    engine::Engine& e = engine::Engine::Get();
    auto* interface = e.GetModule<engine::ui::UiModule>();
    UIManager* manager = e.FindObjectOfType<UIManager>(true);
    engine::ui::Canvas* canvas = manager ? manager->gameObject().GetComponentInParent<engine::ui::Canvas>() : nullptr;
    // A reference height of 1920 on a screen 960 pixels high gives 2. A zero height would divide
    // by zero, so the scale then stays as it was.
    if (interface && canvas && interface->screenSize().y > 0)
        screenScaler = canvas->referenceResolution.y / interface->screenSize().y;

    engine::ui::RectTransform* back = RectOf(backGround);
    engine::ui::RectTransform* knob = RectOf(handle);
    if (!back || !knob) return;
    backGround->gameObject().SetActive(false);
    // Measured from the parent's bottom-left corner, the background can take the scaled pointer
    // position directly.
    back->anchorMin = back->anchorMax = {0, 0};
    knob->anchorMin = knob->anchorMax = {0.5f, 0.5f};
    handle->transform().SetParent(&backGround->transform(), false);
    // The joystick's own images must not take hits, or PointerOverUI could count them as interface
    // and refuse a press.
    backGround->raycastTarget = false;
    handle->raycastTarget = false;
}

void JoystickSystem::OnUpdate() {
    const engine::Input& input = engine::GetInput();
    const engine::Vector2 pointer = input.pointerPosition();

    // These conditions apply only to the press; a drag already running may pass over the
    // interface.
    if (input.GetPointerDown() && !PointerOverUI() && !game->ControlBlock()) {
        touched = true;
        touchPos = {pointer.x, pointer.y, 0};
        if (engine::ui::RectTransform* back = RectOf(backGround)) {
            backGround->gameObject().SetActive(true);
            back->anchoredPosition = pointer * screenScaler;
        }
    }
    // A control block ends the drag for good: steering needs a new press afterwards.
    if (input.GetPointerUp() || game->ControlBlock()) {
        touched = false;
        return Idle();
    }
    if (!touched) return Idle();

    engine::Vector3 d = engine::Vector3(pointer.x, pointer.y, 0) - touchPos;
    // With a dead zone of 25, a drag of (30, 40) has length 50 and gives (0.6, 0.8), which puts
    // the knob at (45, 60) for an offset of 75.
    output = engine::Magnitude(d) < minJoystickSens ? engine::vec3::zero : engine::Normalized(d);
    if (engine::ui::RectTransform* knob = RectOf(handle))
        knob->anchoredPosition = {handleMaxOffset * output.x, handleMaxOffset * output.y};
    // Done after the knob is placed, because the knob needs the screen's x and y.
    if (convertXYToXZ) output = {output.x, 0, output.y};
    output = engine::AngleAxis(cameraYAngle, engine::vec3::up) * output;
    game->Joystick = output;
}

void JoystickSystem::Idle() {
    game->Joystick = engine::vec3::zero;
    if (backGround) backGround->gameObject().SetActive(false);
}

bool JoystickSystem::PointerOverUI() const {
    if (!pointerOverUICheck) return false;
    auto* interface = engine::Engine::Get().GetModule<engine::ui::UiModule>();
    return interface && interface->IsPointerOverUI(engine::GetInput().pointerPosition());
}

SG_SYSTEM(JoystickSystem, GameSystem) {
    SG_FIELD(pointerOverUICheck);
    SG_FIELD(convertXYToXZ);
    SG_FIELD(cameraYAngle);
    SG_FIELD(minJoystickSens);
    SG_FIELD(backGround);
    SG_FIELD(handle);
    SG_FIELD(handleMaxOffset);
    SG_FIELD(touched, engine::kFieldTransient);
    SG_FIELD(screenScaler, engine::kFieldTransient);
    SG_FIELD(touchPos, engine::kFieldTransient);
    SG_FIELD(output, engine::kFieldTransient);
}

}  // namespace Vornel
