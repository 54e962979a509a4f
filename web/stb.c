// stb's implementations for the web build; natively they come from Debian's prebuilt libstb.
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_truetype.h>
#include <stb_image_write.h>
