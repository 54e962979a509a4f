#pragma once
// The build's version, as recordings carry it: a replay from another build is refused, since its
// frames would diverge silently (build_version.cmake says how it is made).
namespace app {

const char* BuildVersion();

}  // namespace app
