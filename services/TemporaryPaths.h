// The temporary folders and files the program has made and not yet removed, so that whatever is
// left of them can be removed when the program quits or a signal ends it part way.
#pragma once

#include <functional>
#include <string>

namespace zqf {

// Safe to call from any thread.
void RegisterTemporaryPath(const std::string& path);
// Runs make, which makes a temporary folder or file and returns its path (empty when it made
// none), and registers what it made, both under the registry's lock: the clean-up of a signal
// comes before the path is made or after it is registered, never in between, whatever threads
// make paths meanwhile. Once the program is ending, make is not run and nothing is made. make
// must not call the functions of this registry.
std::string MakeTemporaryPath(const std::function<std::string()>& make);
void ForgetTemporaryPath(const std::string& path);

// Removes every registered path (a folder with everything in it) and forgets it. With
// programEnding, a path registered afterwards is removed at once: the program is about to end,
// and whatever its other threads still make must not outlive it.
void RemoveTemporaryPaths(bool programEnding = false);

}  // namespace zqf
