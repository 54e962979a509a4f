/*
 * Writes the gathered frame times as text, counting a flush that fails at fclose as a failed
 * write.
 */
#include "app/frame_times.h"

#include <cstdio>

namespace app {

bool FrameTimes::Write(const std::string& file, std::string& error) const {
    std::FILE* f = std::fopen(file.c_str(), "w");
    if (!f) return error = "cannot write " + file, false;
    for (float us : micros_) std::fprintf(f, "%.2f\n", static_cast<double>(us));
    bool ok = std::fclose(f) == 0;
    if (!ok) error = "cannot write " + file;
    return ok;
}

}  // namespace app
