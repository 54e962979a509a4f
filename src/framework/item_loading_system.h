#pragma once
// Loads every item configuration asset in one folder of the assets at the start of a run, so
// that they are read (and checked) before anything asks for them. The list is not kept: the
// assets stay in the engine's asset store.
#include "framework/game_system.h"

#include <string>

namespace Vornel {

class ItemLoadingSystem final : public GameSystem {
public:
    std::string loadingPath;  // a folder under assets/, e.g. "configs/items"

    void OnInit() override;
};

}  // namespace Vornel
