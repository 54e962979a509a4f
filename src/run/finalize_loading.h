#pragma once
// The set-up of a run: the first system of the state that starts the run, so its OnInit runs before
// every other system's. In order: empty the signal bus (later systems subscribe in their own
// OnInit), find the level, the two tutorial arrows and the hero, put the hero on the level's start
// point, prepare the locations, set the hero's health, write the starting values (the first
// mission among them) on the very first launch, equip the stored weapon and hand over the
// floating-text parent.
//
// A scene without a level, a hero or a start point stops the start-up with a message naming it.
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "framework/game_system.h"

namespace Vornel {

class FloatingText;

class FinalizeLoading final : public GameSystem {
public:
    // The grey material of button images is not a field here: interface images keep their material
    // values per image, so no two of them can share one and there is nothing to copy.
    engine::Ref<FloatingText> floatingTextPrefab;
    engine::Ref<engine::Transform> floatingTextsParent;

    void OnInit() override;

private:
    void GrayMaterials();
    // False (start-up stopped) when the scene lacks the hero or its start point.
    bool PlayerSet();
    void FirstLaunch();
};

}  // namespace Vornel
