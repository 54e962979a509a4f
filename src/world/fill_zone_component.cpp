/*
 * Moves value between 0 and 1 with tweens: a matching object entering the trigger starts a run up,
 * its leaving starts a run down, and both go through Run, which first stops the previous run. The
 * gauge image has a separate tween of the same length, so picture and value travel together. Only
 * a run toward full ends in Done, which empties the zone and dispatches the signal.
 */
#include "world/fill_zone_component.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/register.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/image.h"
#include "framework/signal_bus.h"
#include "framework/signals.h"

#include <random>

namespace Vornel {

namespace {
const engine::Vector3 kGaugeLift{0, 2.2f, 0};

// Its own generator, so the zones never shift the game's seeded random sequence.
FillZoneComponent::Uid FreshUid() {
    static std::mt19937_64 bits{std::random_device{}()};
    return {bits(), bits()};
}
}  // namespace

void FillZoneComponent::Start() {
    ShowGauge(value);
    // A zone that starts partly full drains at once: value 0.5 with zeroTime 2 takes 1 second.
    Zero(value * zeroTime);
}

void FillZoneComponent::LateUpdate() {
    engine::ui::Image* gauge = fillImage.Get();
    engine::Transform* holder = gauge ? gauge->transform().parent() : nullptr;
    if (!holder) return;
    const engine::Camera* camera = engine::Camera::main();
    // Without a camera the depth is -1, so the p.z > 0 test below hides the gauge, just as for a
    // point behind the camera.
    const engine::Vector3 p = camera ? camera->WorldToScreenPoint(transform().position() + kGaugeLift)
                                     : engine::Vector3(0, 0, -1);
    holder->gameObject().SetActive(value > 0 && p.z > 0);
    if (auto* rect = holder->gameObject().GetComponent<engine::ui::RectTransform>()) rect->SetScreenPosition({p.x, p.y});
}

void FillZoneComponent::OnTriggerEnter(engine::Collider& other) {
    // Only the missing share is timed, which keeps the pace even: at value 0.25 with time 4 the
    // rest takes 3 seconds.
    if (other.gameObject().tag == targetTag) Launch((1 - value) * time);
}

void FillZoneComponent::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject().tag == targetTag) Zero(value * zeroTime);
}

void FillZoneComponent::Launch(float timer) { Run(1, timer, true); }

void FillZoneComponent::Zero(float seconds) { Run(0, seconds, false); }

void FillZoneComponent::Run(float to, float seconds, bool completes) {
    // Two live runs would both write value, so the old one has to end first.
    Stop();
    engine::TweenManager& tweens = engine::Tweens();
    const engine::Ref<FillZoneComponent> self(this);
    sequence = tweens.CreateSequence();
    sequence.SetTarget(this);
    sequence.Append(tweens.To(
        this, [self] { return self ? self->value : 0.0f; },
        [self](float v) {
            if (FillZoneComponent* z = self.Get()) z->value = v;
        },
        to, seconds));
    // A drain gets no callback, so reaching 0 dispatches nothing.
    if (completes)
        sequence.AppendCallback([self] {
            if (FillZoneComponent* z = self.Get()) z->Done();
        });
    if (engine::ui::Image* gauge = fillImage.Get()) {
        const engine::Ref<engine::ui::Image> ref(gauge);
        tweens.FillTo(
            *gauge, [ref] { return ref ? ref->fillAmount : 0.0f; },
            [ref](float v) {
                if (engine::ui::Image* i = ref.Get()) i->fillAmount = v;
            },
            to, seconds);
    }
    uid = FreshUid();
}

void FillZoneComponent::Stop() {
    // A killed sequence never runs its completion.
    sequence.Kill();
    sequence = engine::Sequence();
    // The gauge's tween is not part of the sequence and has to be killed through its own target.
    if (engine::ui::Image* gauge = fillImage.Get()) engine::Tweens().Kill(gauge);
}

void FillZoneComponent::Done() {
    Stop();
    // Emptied before the signal goes out, so listeners find the zone ready for a new run.
    value = 0;
    ShowGauge(0);
    SignalBus::Get<SignalFillZone>().Dispatch(this);
}

void FillZoneComponent::ShowGauge(float amount) {
    if (engine::ui::Image* gauge = fillImage.Get()) gauge->fillAmount = amount;
}

SG_TYPE(FillZoneComponent, engine::Component) {
    SG_FIELD(fillImage);
    SG_FIELD(targetTag);
    SG_FIELD(value);
    SG_FIELD(time);
    SG_FIELD(zeroTime);
}

}  // namespace Vornel
