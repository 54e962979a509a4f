/*
 * Loads the configured asset folder when the owning state is first entered; an empty path loads
 * nothing.
 */
#include "framework/item_loading_system.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/scene/asset_store.h"

namespace Vornel {

void ItemLoadingSystem::OnInit() {
    if (!loadingPath.empty()) engine::Engine::Get().assets().LoadFolder(loadingPath);
}

SG_SYSTEM(ItemLoadingSystem, GameSystem) { SG_FIELD(loadingPath); }

}  // namespace Vornel
