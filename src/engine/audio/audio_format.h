#pragma once
// The one format of the game's audio on every platform: what the synthesiser makes, what the music
// and the limiter work in and what the device is opened in, so nothing converts on the way out.
// Samples are 32-bit floats, full scale at +-1, interleaved left then right.
namespace engine {

inline constexpr int kAudioRate = 48000;  // frames a second
inline constexpr int kAudioChannels = 2;  // stereo: left, right

// Frames the device asks for at a time. The browser calls the mixer from the page's own thread,
// between frames of the game: a longer buffer there rides over a slow frame without a gap.
#if defined(__EMSCRIPTEN__)
inline constexpr int kAudioBufferFrames = 2048;
#else
inline constexpr int kAudioBufferFrames = 1024;
#endif

}  // namespace engine
