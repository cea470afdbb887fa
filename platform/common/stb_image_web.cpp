// The web build has no libstb.so to link, so stb_image (PNG only) is compiled here.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
