#pragma once
// The bot asks for the same few screens and systems every frame, and a scene search each time cost
// more than the game's own frame. Each of them is one of a kind in its scene: it is searched for
// once and then kept by a weak handle, which reads as null once its scene is gone.
#include "engine/core/engine.h"

namespace app {

// The scene's T, active or not.
template <class T>
T* SceneOne() {
    static engine::Ref<T> kept;
    if (!kept) kept = engine::Engine::Get().FindObjectOfType<T>(true);
    return kept.Get();
}

// The scene's T while its object is active and it is enabled, as FindObjectOfType<T>() finds it.
template <class T>
T* ActiveSceneOne() {
    T* t = SceneOne<T>();
    return t && t->enabled() && t->gameObject().activeInHierarchy() ? t : nullptr;
}

}  // namespace app
