/*
 * Calls the page's onStoreCommitted hook, or does nothing when none is set.
 */
#include "engine/platform/store_persistence.h"

#include <emscripten.h>

namespace engine {

void StoreCommitted() {
    EM_ASM({ if (Module.onStoreCommitted) Module.onStoreCommitted(); });
}

}  // namespace engine
