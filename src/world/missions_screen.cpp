/*
 * Drives the mission panel from a copy of the current mission. Show either hides the panel for a
 * `done` mission or resets it: text and reward rewritten, badge scaled to zero, fill tweened back
 * to empty. The badge calls come later, when MissionsSystem finds the goal met or the reward is
 * collected.
 */
#include "world/missions_screen.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "feedback/number_text.h"

namespace Vornel {

void MissionsScreen::Show(const Mission& m) {
    mission = m;
    if (mission.type == MissionType::done) {
        gameObject().SetActive(false);
        return;
    }
    SetTexts();
}

void MissionsScreen::SetTexts() {
    if (txt) txt->text = mission.txt;
    if (done) done->transform().SetLocalScale(engine::Vector3(0));
    SetReward();
    FillTo(0);
}

void MissionsScreen::SetReward() {
    // With money 0 and exp 20 the number reads 20 and only the exp object is active.
    if (reward) reward->text = NumberText::F0(mission.money > 0 ? mission.money : mission.exp);
    if (money) money->SetActive(mission.money > 0);
    if (exp) exp->SetActive(mission.exp > 0);
}

void MissionsScreen::FillTo(float amount) {
    engine::ui::Image* image = fill.Get();
    if (!image) return;
    engine::Ref<engine::ui::Image> ref(image);
    engine::TweenManager& tweens = engine::TweenManager::Of(engine::Engine::Get());
    // MissionsSystem calls this every frame for a counting mission, so the running tween is
    // dropped first; otherwise several would write fillAmount at once. The lambdas hold a weak
    // handle because the image may go away within the second.
    tweens.Kill(image);
    tweens.FillTo(
        *image, [ref] { return ref ? ref->fillAmount : 0.0f; },
        [ref](float v) {
            if (engine::ui::Image* i = ref.Get()) i->fillAmount = v;
        },
        amount, 1);
}

void MissionsScreen::ShowBadge() {
    engine::GameObject* badge = done.Get();
    if (!badge) return;
    badge->SetActive(true);
    engine::Transform& t = badge->transform();
    engine::TweenManager& tweens = engine::TweenManager::Of(engine::Engine::Get());
    // A scale tween still running would overwrite the zero the badge must grow from.
    tweens.Kill(&t);
    t.SetLocalScale(engine::Vector3(0));
    tweens.ScaleTo(t, 1, 0.35f);
}

void MissionsScreen::ShowDoneText() {
    if (txt) txt->text = doneText;
}

void MissionsScreen::HideBadge() {
    engine::GameObject* badge = done.Get();
    if (!badge) return;
    engine::TweenManager::Of(engine::Engine::Get()).Kill(&badge->transform());
    badge->SetActive(false);
}

SG_STRUCT(Mission) {
    SG_FIELD(name);
    SG_FIELD(txt);
    SG_FIELD(exp);
    SG_FIELD(money);
    SG_FIELD(type);
    SG_FIELD(goal);
    SG_FIELD(goalStep);
}

SG_STRUCT(MissionChain) { SG_FIELD(missions); }

SG_TYPE(MissionsScreen, engine::Component) {
    SG_FIELD(get, engine::kFieldRequired);
    SG_FIELD(done, engine::kFieldRequired);
    SG_FIELD(txt, engine::kFieldRequired);
    SG_FIELD(reward, engine::kFieldRequired);
    SG_FIELD(money, engine::kFieldRequired);
    SG_FIELD(exp, engine::kFieldRequired);
    SG_FIELD(fill, engine::kFieldRequired);
    SG_FIELD(counter, engine::kFieldRequired);
    SG_FIELD(counterText, engine::kFieldRequired);
    SG_FIELD(doneText);
    SG_FIELD(mission, engine::kFieldTransient);
}

}  // namespace Vornel
