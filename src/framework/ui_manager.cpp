/*
 * Start rebuilds two static lists that the other methods then read. The full list drives closing
 * and state-based opening; the by-class list drives injection, Subscribe and lookups by type. A
 * plain UIScreen is only in the first, so it follows states but cannot be opened or closed by
 * type.
 */
#include "framework/ui_manager.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/log/log.h"
#include "framework/bootstrap.h"

namespace Vornel {

void UIManager::Start() {
    // The lists are static and outlive this component, so entries left by an earlier manager must
    // go first.
    uiScreens.clear();
    uiScreensByType.clear();
    for (UIScreen* s : engine::Engine::Get().FindObjectsOfType<UIScreen>()) uiScreens.emplace_back(s);

    Bootstrap* bootstrap = Bootstrap::Instance();
    for (const auto& s : uiScreens) {
        std::type_index type(typeid(*s.Get()));
        if (type == std::type_index(typeid(UIScreen))) continue;
        // The first screen found keeps the class; a second stays in uiScreens but gets neither
        // injection nor Subscribe.
        if (Registered(type, false)) {
            std::string problem = "two screens of class " +
                                  (s->Type() ? s->Type()->name : std::string(type.name())) +
                                  "; the second is on '" + s->gameObject().name + "'";
            if (bootstrap)
                bootstrap->FailStartup(problem);
            else
                engine::log::Error("UIManager: " + problem);
            continue;
        }
        uiScreensByType.emplace_back(type, s);
    }
    for (const auto& [type, s] : uiScreensByType) {
        if (!s) continue;
        if (bootstrap) bootstrap->itemsToInject.emplace_back(s.Get());
        s->Subscribe();
    }
    if (bootstrap) {
        // Both handlers capture nothing and call static functions, so they do not depend on this
        // component staying alive.
        bootstrap->StateEnterEvent += [](GameStateID id) { TryOpenScreenWithState(id); };
        bootstrap->StateExitEvent += [](GameStateID) { CloseAllScreens(); };
    } else {
        engine::log::Warning("UIManager on '" + gameObject().name +
                             "': no Bootstrap in the scene; screens stay closed");
    }
    CloseAllScreens();
}

void UIManager::CloseAllScreens() {
    // Walks a copy, so a Close that leads to a change of uiScreens cannot invalidate the loop.
    for (const auto& s : std::vector<engine::Ref<UIScreen>>(uiScreens))
        if (s) s->Close();
}

void UIManager::TryOpenScreenWithState(GameStateID id) {
    for (const auto& s : std::vector<engine::Ref<UIScreen>>(uiScreens))
        if (s) s->TryOpenWithState(id);
}

UIScreen* UIManager::Registered(std::type_index type, bool complain) {
    // The match is on exact class, so asking for a base class does not find a screen derived from
    // it.
    for (const auto& [t, s] : uiScreensByType)
        if (t == type) return s.Get();
    if (complain)
        engine::log::Error(std::string("UIManager: no screen of class ") + type.name() + " is registered");
    return nullptr;
}

void UIManager::OpenScreen(std::type_index type) {
    if (UIScreen* s = Registered(type, false)) s->Open();
}

void UIManager::CloseScreen(std::type_index type) {
    if (UIScreen* s = Registered(type, false)) s->Close();
}

SG_TYPE(UIManager, engine::Component) {}

}  // namespace Vornel
