# Writes a C++ source holding every file under DATA_DIR as a string, keyed by relative path.
file(GLOB_RECURSE files RELATIVE ${DATA_DIR} ${DATA_DIR}/*.json)
list(SORT files)
set(body "")
foreach(f ${files})
  file(READ ${DATA_DIR}/${f} text)
  string(APPEND body "        {\"${f}\", R\"qvdata(${text})qvdata\"},\n")
endforeach()
file(WRITE ${OUT}.new "// Made by content/embed_data.cmake from content/data; do not edit.
#include \"content/embedded_data.hpp\"

#include <map>

namespace qv {

const std::string* embeddedDataFile(const std::string& path) {
    static const std::map<std::string, std::string> files = {
${body}    };
    const auto it = files.find(path);
    return it == files.end() ? nullptr : &it->second;
}

}  // namespace qv
")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
