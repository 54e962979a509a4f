#pragma once
// Loads PlayerData at start-up (a fresh record when none is stored) and writes it whole under
// "saveKey" whenever Bootstrap.EventSave fires. A stored record this build must not overwrite (a
// newer build's) stops the start-up, as does another game holding the same store.
#include "framework/installer.h"
#include "framework/player_data.h"

#include <memory>
#include <string>

namespace Vornel {

class PlayerDataInstaller final : public Installer {
public:
    static constexpr const char* saveKey = "saveKey";

    bool isTesting = false;  // authoring aid; loading ignores it
    std::unique_ptr<PlayerData> data;

    int Order() const override { return 2; }
    void Process() override;

private:
    std::unique_ptr<PlayerData> Load();
    void Save();

    std::string refusal_;
};

}  // namespace Vornel
