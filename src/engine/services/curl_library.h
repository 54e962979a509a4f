#pragma once
// libcurl, opened on first use instead of linked. Linked, its two dozen dependencies (TLS, Kerberos,
// LDAP, SSH, ...) were bound at every start-up, about 6 ms before main; opened by the HTTP worker,
// they cost the main thread nothing, and a run that never asks the network never loads them.
// Only the functions the HTTP client calls are looked up.
#include <curl/curl.h>

namespace engine {

struct CurlLibrary {
    CURL* (*easyInit)();
    void (*easyCleanup)(CURL*);
    void (*easyReset)(CURL*);
    CURLcode (*easySetopt)(CURL*, CURLoption, ...);
    CURLcode (*easyPerform)(CURL*);
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...);
    const char* (*easyStrerror)(CURLcode);

    // Opened and initialised once, from any thread; null (with one error line) when the library or
    // one of its functions is missing.
    static const CurlLibrary* Get();
};

}  // namespace engine
