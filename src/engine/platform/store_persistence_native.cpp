#include "engine/platform/store_persistence.h"

namespace engine {

void StoreCommitted() {}  // already on disk: the writer syncs each commit

}  // namespace engine
