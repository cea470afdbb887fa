# Writes a C++ source that holds manifest.txt, so the runtime knows every clip without files.
file(READ ${MANIFEST} text)
file(WRITE ${OUT}.new "// Made by assets/sounds/embed_manifest.cmake from manifest.txt; do not edit.
#include \"assets/sounds/clip_manifest.hpp\"

namespace qv {

std::string_view builtInClipManifestText() {
    return R\"qvclips(${text})qvclips\";
}

}  // namespace qv
")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
