#include "framework/player_data_installer.h"

#include "engine/core/register.h"
#include "framework/bootstrap.h"
#include "framework/save_extension.h"

namespace Vornel {

void PlayerDataInstaller::Process() {
    data = Load();
    Bootstrap* bootstrap = Bootstrap::Instance();
    bootstrap->itemsToInject.emplace_back(data.get());
    bootstrap->EventSave += [self = engine::Ref<PlayerDataInstaller>(this)] {
        if (self) self->Save();
    };
}

std::unique_ptr<PlayerData> PlayerDataInstaller::Load() {
    return SaveExtension::Load<PlayerData>(saveKey);
}

void PlayerDataInstaller::Save() {
    if (data) SaveExtension::Save(*data, saveKey);
}

SG_TYPE(PlayerDataInstaller, Installer) {
    t.Field("isTesting", &PlayerDataInstaller::isTesting);
}

}  // namespace Vornel
