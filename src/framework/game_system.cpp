/*
 * Keeps one hook mask per system class, written at registration and read when a state sorts its
 * systems by hook.
 */
#include "framework/game_system.h"

#include "engine/core/game_object.h"
#include "engine/core/register.h"
#include "engine/log/log.h"
#include "framework/configs.h"
#include "framework/game_config.h"
#include "framework/game_data.h"
#include "framework/player_data.h"

#include <set>
#include <unordered_map>

namespace Vornel {

namespace {
// A function-local static is built on first use, so registrars in other source files can run
// during static initialisation in whatever order.
std::unordered_map<std::type_index, uint32_t>& Hooks() {
    static std::unordered_map<std::type_index, uint32_t> hooks;
    return hooks;
}
}  // namespace

void RegisterSystemHooks(std::type_index type, uint32_t hooks) {
    Hooks()[type] = hooks;
}

// Looks up the mask by runtime class: a system overriding OnInit and OnUpdate has 4 + 8 = 12. A
// system not derived from GameSystem gets all hooks without a lookup or a warning.
uint32_t SystemHooksOf(const IGameSystem& system) {
    if (!dynamic_cast<const GameSystem*>(&system)) return kAllHooks;
    std::type_index type(typeid(system));
    auto it = Hooks().find(type);
    if (it != Hooks().end()) return it->second;
    static std::set<std::type_index> warned;
    // The insert succeeds once per class, which limits the warning to its first lookup.
    if (warned.insert(type).second)
        engine::log::Warning(std::string("game system class ") + type.name() +
                             " is not registered with SG_SYSTEM: every hook is called on it");
    return kAllHooks;
}

void GameSystem::Describe(engine::TypeBuilder<GameSystem>& t) {
    SG_FIELD(player, engine::kFieldTransient);
    SG_FIELD(config, engine::kFieldTransient);
    SG_FIELD(game, engine::kFieldTransient);
    SG_FIELD(ab, engine::kFieldTransient);
    SG_FIELD(abilities, engine::kFieldTransient);
    SG_FIELD(parametres, engine::kFieldTransient);
    SG_FIELD(exp, engine::kFieldTransient);
    SG_FIELD(difficulty, engine::kFieldTransient);
}

SG_TYPE(GameSystem, engine::Component) {
    GameSystem::Describe(t);
}

}  // namespace Vornel
