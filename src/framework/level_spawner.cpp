#include "framework/level_spawner.h"

namespace Vornel {

SG_SYSTEM(LevelSpawner, GameSystem) {
    t.Field("startLevel", &LevelSpawner::startLevel);
    t.Field("totalLevelsCount", &LevelSpawner::totalLevelsCount);
}

}  // namespace Vornel
