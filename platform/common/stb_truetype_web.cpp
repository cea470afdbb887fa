// The web build has no libstb.so to link, so stb_truetype and stb_rect_pack are compiled here.
#define STB_RECT_PACK_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_rect_pack.h>
#include <stb_truetype.h>
