// The scene loader over any file, with every class of the game registered and the shipped assets
// for templates and configuration: it builds the scene or gives one message, and never crashes,
// hangs or leaks. Only loading and tearing down are exercised; no frame runs.
#include "engine/core/engine.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string file =
        (std::filesystem::temp_directory_path() / ("soulgate-fuzz-" + std::to_string(::getpid()) + ".scene.json")).string();
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // A fresh engine per input: its asset store keeps parsed documents by path.
    engine::EngineSettings s;
    s.assetsRoot = SOULGATE_ASSETS;
    s.headless = true;
    engine::Engine e(s);
    std::string error;
    if (!e.LoadSceneNow(file, error) && error.empty()) std::abort();
    return 0;
}
