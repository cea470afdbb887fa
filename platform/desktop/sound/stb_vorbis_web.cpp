// The web build has no libstb.so to link, so the Vorbis decoder is compiled here.
#include <stb_vorbis.h>
