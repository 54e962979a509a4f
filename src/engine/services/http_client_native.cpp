/*
 * Makes the libcurl client the platform client of native builds.
 */
#include "engine/services/http_client.h"

namespace engine {

std::unique_ptr<HttpClient> PlatformHttpClient(Engine& engine) { return std::make_unique<CurlHttpClient>(engine); }

}  // namespace engine
