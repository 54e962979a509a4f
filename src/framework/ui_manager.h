#pragma once
// The registry of the scene's screens, on the root of the interface. Its start-up (before
// Bootstrap's) registers every active UIScreen, hands the screens of derived classes to the injection,
// subscribes to the state events and closes every screen. A state change then closes every screen
// before the old state's systems hear OnStateExit, and opens the new state's screens after its
// systems ran OnInit and OnStateEnter.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "framework/game_state_id.h"
#include "framework/ui_screen.h"

#include <typeindex>
#include <utility>
#include <vector>

namespace Vornel {

class UIManager : public engine::Component {
public:
    static inline std::vector<engine::Ref<UIScreen>> uiScreens;
    // Screens of classes derived from UIScreen, by exact class.
    static inline std::vector<std::pair<std::type_index, engine::Ref<UIScreen>>> uiScreensByType;

    void Start() override;

    static void CloseAllScreens();
    static void OpenScreen(std::type_index type);
    static void CloseScreen(std::type_index type);
    // Null, with an error line, when no screen of class T is registered.
    template <class T>
    static T* GetUIScreen() {
        return static_cast<T*>(Registered(std::type_index(typeid(T)), true));
    }

private:
    static void TryOpenScreenWithState(GameStateID id);
    static UIScreen* Registered(std::type_index type, bool complain);
};

}  // namespace Vornel
