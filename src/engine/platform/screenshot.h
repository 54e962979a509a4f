#pragma once
// Reading back a drawn frame and writing it as PNG.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // top row first
};

// The pixels of a framebuffer of the current GL context, top row first.
Image CaptureFramebuffer(uint32_t framebuffer, int width, int height);
// False with a reason naming the file.
bool WritePng(const std::string& path, const Image& image, std::string& error);

}  // namespace engine
