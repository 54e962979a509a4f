#include "level/boss_shower.h"

#include "engine/core/register.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/game_data.h"
#include "player/camera_point_component.h"
#include "player/player_component.h"
#include "util/my.h"

#include <cmath>

namespace Vornel {

namespace {
// The interface is laid out for this height; pixels times 1920 / height are canvas units.
constexpr float kReferenceHeight = 1920;
}  // namespace

void BossShower::PreStart(GameData& gameData) {
    game = &gameData;
    looker = &My::Looker("looker", &transform());
    const float s = kReferenceHeight / static_cast<float>(engine::Screen::height());
    screenHeightOffset = s * static_cast<float>(engine::Screen::height() / 2 - 3 * static_cast<int>(pointerScreenOffset));
    screenWidthOffset = s * static_cast<float>(engine::Screen::width() / 2 - static_cast<int>(pointerScreenOffset));
}

BossShower::Placement BossShower::Place(engine::Vector2 anchored, float halfWidth, float halfHeight) {
    const bool inside = std::fabs(anchored.x) < halfWidth && std::fabs(anchored.y) < halfHeight;
    return {{engine::Clamp(anchored.x, -halfWidth, halfWidth), engine::Clamp(anchored.y, -halfHeight, halfHeight)},
            !inside};
}

void BossShower::Upd() {
    engine::Transform& self = transform();
    const engine::Transform* goal = target.Get();
    self.localScale = engine::Vector3(goal ? 1.0f : 0.0f);
    if (!goal) return;
    const GameData* g = game.Get();
    const PlayerComponent* hero = g ? g->Player.Get() : nullptr;
    if (looker && hero) {
        looker->SetPosition(hero->transform().position());
        looker->LookAt(goal->position());
        if (arrow) arrow->SetLocalEulerAngles({0, 0, 90 - looker->eulerAngles().y});
    }
    const CameraPointComponent* rig = g ? g->cam.Get() : nullptr;
    const engine::Camera* camera = rig ? rig->camera.Get() : nullptr;
    engine::ui::RectTransform* r = rect.Get();
    if (!camera || !r) return;
    const engine::Vector3 p = camera->WorldToScreenPoint(goal->position());
    r->SetScreenPosition({p.x, p.y});
    const Placement at = Place(r->anchoredPosition, screenWidthOffset, screenHeightOffset);
    self.localScale = engine::Vector3(at.shown ? 1.0f : 0.0f);
    r->anchoredPosition = at.position;
}

SG_TYPE(BossShower, engine::Component) {
    SG_FIELD(pointerScreenOffset);
    SG_FIELD(arrow);
    SG_FIELD(rect);
    SG_FIELD(target, engine::kFieldTransient);
    SG_FIELD(image);
    SG_FIELD(game, engine::kFieldTransient);
    SG_FIELD(screenHeightOffset, engine::kFieldTransient);
    SG_FIELD(screenWidthOffset, engine::kFieldTransient);
    SG_FIELD(looker, engine::kFieldTransient);
}

}  // namespace Vornel
