#pragma once
// Screens: panels of the interface shown and hidden by activating their panel object. A screen is
// open when its panel is active; nothing else remembers it.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "framework/game_state_id.h"

#include <set>
#include <vector>

namespace Vornel {

class IUIScreen {
public:
    virtual ~IUIScreen() = default;
    virtual void Open() = 0;
    virtual void Close() = 0;
};

// The panel and the states that open it, as both screen kinds author them.
struct ScreenPanel {
    // The panel is the component's first child, or the authored object.
    static engine::GameObject* Resolve(engine::Component& owner, bool fromChild,
                                       engine::GameObject* authored);
};

// Registered by UIManager, which opens it on entry into one of its states and closes every screen
// whenever a state is left.
class UIScreen : public engine::Component, public IUIScreen {
public:
    bool shouldOpenWithState = false;
    bool getScreenFromChild = true;
    engine::Ref<engine::GameObject> screen;
    std::vector<GameStateID> statesToOpenWith;
    bool hideElementsOnOpen = false;  // authoring switches only: the lists below always apply
    bool showElementsOnHide = false;
    std::vector<engine::Ref<engine::GameObject>> elementsToHideOnOpen;
    std::vector<engine::Ref<engine::GameObject>> elementsToShowOnHide;
    std::set<GameStateID> statesMap;

    void Awake() override;
    void Open() override;
    void Close() override;
    // Called once by UIManager; a derived screen subscribes to what it listens to here.
    virtual void Subscribe() {}
    void TryOpenWithState(GameStateID id);
};

// A screen opened and closed only by whoever calls it (interface buttons); not registered.
class GameUIScreen : public engine::Component, public IUIScreen {
public:
    bool shouldOpenWithState = false;
    bool getScreenFromChild = true;
    engine::Ref<engine::GameObject> screen;
    std::vector<GameStateID> statesToOpenWith;
    std::set<GameStateID> statesMap;

    void Awake() override;
    void Open() override;
    void Close() override;
    void TryOpenWithState(GameStateID id);
};

}  // namespace Vornel
