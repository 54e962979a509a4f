#pragma once
// What a run reports about itself: the readings that --until conditions name, checked after every
// frame, and the --dump file written at exit (the player record field by field, the game summary
// and the run summary).
#include "app/command_line.h"
#include "app/until_condition.h"
#include "engine/core/type_registry.h"
#include "framework/signal_bus.h"

#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace app {

class RunWatch {
public:
    // `options.until` has been checked by the command line already. Listens to the run that
    // `engine` has loaded and to every run a later scene load starts.
    RunWatch(const Options& options, engine::Engine& engine);
    ~RunWatch();
    RunWatch(const RunWatch&) = delete;
    RunWatch& operator=(const RunWatch&) = delete;

    // After each frame. True once the --until condition holds.
    bool AfterFrame(engine::Engine& engine);
    bool untilMet() const { return untilMet_; }

    // The reading of one --until name now (0 while the game has not started).
    double Reading(const std::string& name, engine::Engine& engine) const;
    // The --dump document; `exitReason` is one of "frames", "seconds", "until", "quit", "error".
    engine::Json Dump(engine::Engine& engine, const std::string& exitReason) const;
    // Writes the dump to options.dumpFile when one was asked for; false with a reason.
    bool WriteDump(engine::Engine& engine, const std::string& exitReason, std::string& error) const;

private:
    void OnEnemyDied(bool boss);
    void Listen();

    const Options& options_;
    engine::Engine& engine_;
    uint64_t sceneLoads_ = 0;  // the engine's SceneLoaded token
    Vornel::Connection killsListener_;
    std::optional<UntilCondition> until_;
    bool untilMet_ = false;
    long long kills_ = 0;
    long long bosses_ = 0;
    double deliveryStart_ = -1;  // game time the soul on its way to the altar set off, or -1
};

}  // namespace app
