/*
 * Moves the hero each frame from game->Joystick. OnUpdate runs the tutorial arrow and the attacker
 * first, then stops early if play is held; otherwise it applies gravity through Falling, turns the
 * body towards the looker and moves it forward at the eased speed. curSpeed and fallSpeed carry
 * over between frames, and both moves go through the hero's character controller.
 */
#include "player/player_control.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/log/log.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "framework/game_data.h"
#include "framework/player_data.h"
#include "player/attacker_component.h"
#include "player/player_component.h"
#include "player/tutorial_arrow_component.h"
#include "util/my.h"

#include <algorithm>

namespace Vornel {

void PlayerControl::OnInit() {
    // Needs the hero to be set already; while looker is empty the hero still walks, but does not
    // turn.
    if (PlayerComponent* hero = game->Player.Get()) looker = &My::Looker("Looker", &hero->transform());
}

void PlayerControl::OnUpdate() {
    PlayerComponent* hero = game->Player.Get();
    if (!hero) return;
    // The tutorial arrow and the attack run before anything below can skip.
    if (TutorialArrowComponent* arrow = game->TutorialArrow.Get()) arrow->Upd();
    if (AttackerComponent* attacker = hero->attacker.Get()) attacker->Upd();
    // Leaves before Falling and the move, so nothing here shifts the hero during a teleport.
    if (game->teleporting) return;
    if (game->dead || game->screenHoldsPlay()) {
        SetRun(*hero, false);  // curSpeed is kept and resumed from
        return;
    }
    Falling();

    const float dt = engine::GetTime().deltaTime;
    const bool steering = engine::Magnitude(game->Joystick) > 0;
    SetRun(*hero, steering);
    engine::Transform& body = hero->transform();
    if (steering && looker) {
        looker->SetForward(engine::Normalized(game->Joystick));
        body.SetRotation(engine::Nlerp(body.rotation(), looker->rotation(), dt * RotationSmooth));
        // Keeps the model at the hero's origin whatever its animation does; never the hero itself.
        if (engine::Animator* anim = hero->Anim.Get(); anim && &anim->gameObject() != &hero->gameObject())
            anim->transform().SetLocalPosition(engine::vec3::zero);
    }
    const float target = steering ? player->Speed : 0.0f;
    // With a frame of 0.02 s and a Speed of 5, a start from rest reaches 0.1 at rate 1, while
    // braking from 5 at rate 3 gives 4.7.
    curSpeed = engine::Lerp(curSpeed, target, dt * (steering ? AccelerationSmooth : BrakeSmooth));

    // Taken after Falling, so the drop does not count as distance run.
    const engine::Vector3 p0 = body.position();
    if (engine::CharacterController* mover = hero->Char.Get()) mover->Move(body.forward() * curSpeed * dt);
    // Uses the positions before and after the move, so a blocked step adds only what the hero
    // really covered.
    player->runDist += std::min(curSpeed, engine::Distance(p0, body.position()));
}

void PlayerControl::Falling() {
    PlayerComponent* hero = game->Player.Get();
    engine::CharacterController* mover = hero ? hero->Char.Get() : nullptr;
    if (!mover) {
        if (hero) engine::log::WarningOnce("player control: the hero has no CharacterController; it cannot move");
        return;
    }
    engine::PhysicsWorld* physics = engine::GetPhysics();
    const float g = physics ? physics->gravity.y : -9.81f;
    if (mover->isGrounded()) {
        fallSpeed = 0;
    } else {
        // Both values are negative, so max limits the speed downwards: with g = -9.81 it stops at
        // -19.62, reached after two seconds in the air.
        fallSpeed = std::max(fallSpeed + engine::GetTime().deltaTime * g, 2 * g);
    }
    mover->Move({0, fallSpeed * engine::GetTime().deltaTime, 0});
}

void PlayerControl::SetRun(PlayerComponent& hero, bool run) {
    if (engine::Animator* anim = hero.Anim.Get()) anim->SetBool("Run", run);
}

SG_SYSTEM(PlayerControl, GameSystem) {
    SG_FIELD(AccelerationSmooth);
    SG_FIELD(BrakeSmooth);
    SG_FIELD(RotationSmooth);
    SG_FIELD(curSpeed, engine::kFieldTransient);
    SG_FIELD(fallSpeed, engine::kFieldTransient);
    SG_FIELD(looker, engine::kFieldTransient);
}

}  // namespace Vornel
