// The program's folder: where its data files (zqf.dat, the common-words files, the manual) are.
// Found relative to the running executable, for the build tree and for an installed layout.
#pragma once

#include <string>

namespace zqf {

// The folder that holds zqf.dat, without a trailing "/": <exe dir>/data or <exe dir>/../data in
// the build tree, <exe dir>/../share/zqf when installed. Falls back to <exe dir>/data.
std::string ProgramFolder();

// Joins a folder and a file name with one "/".
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace zqf
