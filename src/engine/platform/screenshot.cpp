/*
 * Reads a framebuffer back from the current GL context as top-row-first RGBA and encodes such an
 * image as a PNG. A capture with no area gives an empty image, which the writer refuses with a
 * reason, so a caller can chain the two without a check between.
 */
#include "engine/platform/screenshot.h"

#include "engine/compat/gl.h"
#include <stb_image_write.h>

#include <cstring>

namespace engine {

Image CaptureFramebuffer(uint32_t framebuffer, int width, int height) {
    Image image;
    if (width <= 0 || height <= 0) return image;
    image.width = width;
    image.height = height;
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // The buffer holds exactly width * 4 bytes a row, so rows must come unpadded; an alignment of
    // 8 would stretch 12-byte rows to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.rgba.resize(bottomUp.size());
    // GL returns the bottom row first: with height 3, row 0 here takes source row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(&image.rgba[row * static_cast<size_t>(y)],
                    &bottomUp[row * static_cast<size_t>(height - 1 - y)], row);
    // The window's alpha is whatever blending left; a screenshot is opaque.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

bool WritePng(const std::string& path, const Image& image, std::string& error) {
    if (image.width <= 0 || image.height <= 0) {
        error = path + ": no frame was drawn to save";
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        error = path + ": cannot write the screenshot";
        return false;
    }
    return true;
}

}  // namespace engine
