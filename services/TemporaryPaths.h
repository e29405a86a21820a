// The temporary folders and files the program has made and not yet removed, so that whatever is
// left of them can be removed when the program quits or a signal ends it part way.
#pragma once

#include <string>

namespace zqf {

// Safe to call from any thread.
void RegisterTemporaryPath(const std::string& path);
void ForgetTemporaryPath(const std::string& path);

// Removes every registered path (a folder with everything in it) and forgets it. With
// programEnding, a path registered afterwards is removed at once: the program is about to end,
// and whatever its other threads still make must not outlive it.
void RemoveTemporaryPaths(bool programEnding = false);

}  // namespace zqf
