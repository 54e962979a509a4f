#pragma once
// The sounds the game asks for, by name. The game's sound system installs the player; until one is
// installed (and in tests that install none) a request is only a debug log line.
#include <functional>
#include <string_view>

namespace Vornel {

namespace Sounds {
inline constexpr std::string_view Strike = "strike";
inline constexpr std::string_view Crit = "crit";
inline constexpr std::string_view EnemyDie = "enemy_die";
inline constexpr std::string_view BossDie = "boss_die";
inline constexpr std::string_view Coin = "coin";
inline constexpr std::string_view LevelUp = "level_up";
inline constexpr std::string_view Slam = "slam";
inline constexpr std::string_view Vortex = "vortex";
inline constexpr std::string_view Potion = "potion";
inline constexpr std::string_view Soul = "soul";
inline constexpr std::string_view Altar = "altar";
inline constexpr std::string_view CageOpen = "cage_open";
inline constexpr std::string_view Button = "button";
}  // namespace Sounds

class GameSounds {
public:
    using Player = std::function<void(std::string_view name)>;
    static void Play(std::string_view name);
    // Installed by the sound system at the start of a run; null removes it.
    static void SetPlayer(Player player);
};

}  // namespace Vornel
