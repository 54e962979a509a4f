#pragma once
// Arranges the injection: when GamePreStartEvent fires, every system of Bootstrap.systems receives
// the objects of Bootstrap.itemsToInject followed by additionalInjections (see injection.h).
#include "engine/core/object.h"
#include "framework/installer.h"

#include <vector>

namespace Vornel {

class InjectionsInstaller final : public Installer {
public:
    std::vector<engine::Ref<engine::Asset>> additionalInjections;

    int Order() const override { return 100; }
    void Process() override;

private:
    void Inject();
};

}  // namespace Vornel
