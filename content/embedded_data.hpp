#pragma once
#include <string>

namespace qv {

// The data files under content/data, built into the program (the web build has no folder to
// read them from). Null for a path that is not there.
const std::string* embeddedDataFile(const std::string& relativePath);

}  // namespace qv
