#pragma once
// Whether this build may start threads. The web build is single-threaded (browser threads need
// cross-origin isolation headers on every host that serves the game): the engine's workers do
// their work on the main thread there instead.
namespace engine::compat {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreads = false;
#else
inline constexpr bool kThreads = true;
#endif

}  // namespace engine::compat
