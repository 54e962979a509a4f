#pragma once
// The screen arrow of the tutorial: it sits on whichever interface element is its target (the
// mission panel's collect button) and is hidden without one. Its picture is its first child.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace Vornel {

class TutorialArrow2DComponent final : public engine::Component {
public:
    engine::Ref<engine::Transform> target;  // an interface element; none = hidden
    engine::Ref<engine::GameObject> uiArrow;

    void Start() override;
    void Update() override;
};

}  // namespace Vornel
