/*
 * Loads libcurl at run time and fills a table of function pointers for the HTTP client. Get runs
 * Open once; Open loads the library, looks up the functions through Bind and calls
 * curl_global_init before the table is handed out, so callers need no further set-up.
 */
#include "engine/services/curl_library.h"

#include "engine/log/log.h"

#include <dlfcn.h>

#include <string>

namespace engine {

namespace {
// The SONAME the build linked against (libcurl4-openssl-dev): the ABI the header describes.
constexpr const char* kLibrary = "libcurl.so.4";

template <class F>
bool Bind(void* library, const char* symbol, F& out) {
    out = reinterpret_cast<F>(dlsym(library, symbol));
    if (!out) log::Error(std::string("http: ") + kLibrary + " has no " + symbol);
    return out != nullptr;
}

const CurlLibrary* Open() {
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);  // never closed: it lives as long as the process
    if (!library) {
        const char* why = dlerror();
        log::Error(std::string("http: cannot open ") + kLibrary + ": " + (why ? why : "unknown error"));
        return nullptr;
    }
    static CurlLibrary lib;
    CURLcode (*globalInit)(long) = nullptr;
    // The && chain stops at the first missing symbol, so one failure logs one line.
    const bool bound = Bind(library, "curl_global_init", globalInit) && Bind(library, "curl_easy_init", lib.easyInit) &&
                       Bind(library, "curl_easy_cleanup", lib.easyCleanup) &&
                       Bind(library, "curl_easy_reset", lib.easyReset) &&
                       Bind(library, "curl_easy_setopt", lib.easySetopt) &&
                       Bind(library, "curl_easy_perform", lib.easyPerform) &&
                       Bind(library, "curl_easy_getinfo", lib.easyGetinfo) &&
                       Bind(library, "curl_easy_strerror", lib.easyStrerror);
    if (!bound) return nullptr;
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        log::Error("http: libcurl did not initialise");
        return nullptr;
    }
    return &lib;
}
}  // namespace

const CurlLibrary* CurlLibrary::Get() {
    // Initialising a function-local static is thread-safe, so threads racing here wait for a
    // single Open. A null result is kept too: a failed load is not tried again in this process.
    static const CurlLibrary* const lib = Open();
    return lib;
}

}  // namespace engine
