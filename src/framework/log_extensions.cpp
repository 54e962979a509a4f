/*
 * Forwards framework messages to the engine log at debug level.
 */
#include "framework/log_extensions.h"

#include "engine/log/log.h"

namespace Vornel {

void LogExtensions::Log(std::string_view message) {
    engine::log::Debug(message);
}

}  // namespace Vornel
