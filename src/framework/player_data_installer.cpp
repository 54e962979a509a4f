#include "framework/player_data_installer.h"

#include "engine/core/register.h"
#include "framework/bootstrap.h"
#include "framework/save_extension.h"

namespace Vornel {

void PlayerDataInstaller::Process() {
    Bootstrap* bootstrap = Bootstrap::Instance();
    engine::Preferences& prefs = engine::Prefs();
    // Two games on one store would each overwrite the other's progress.
    if (prefs.IsLocked())
        return bootstrap->FailStartup("another Soulgate is already running on " + prefs.file().parent_path().string());
    data = Load();
    // A record this build must not overwrite stops the start instead of being replaced.
    if (!refusal_.empty()) return bootstrap->FailStartup(refusal_);
    bootstrap->itemsToInject.emplace_back(data.get());
    bootstrap->EventSave += [self = engine::Ref<PlayerDataInstaller>(this)] {
        if (self) self->Save();
    };
}

std::unique_ptr<PlayerData> PlayerDataInstaller::Load() {
    return SaveExtension::Load<PlayerData>(saveKey, &refusal_);
}

void PlayerDataInstaller::Save() {
    if (data && refusal_.empty()) SaveExtension::Save(*data, saveKey);
}

SG_TYPE(PlayerDataInstaller, Installer) {
    SG_FIELD(isTesting);
}

}  // namespace Vornel
