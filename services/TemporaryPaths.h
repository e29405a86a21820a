// The temporary folders and files the program has made and not yet removed, so that whatever is
// left of them can be removed when the program quits or a signal ends it part way.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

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

// Temporary names say which process made them, so that what a process ended by force (SIGKILL,
// a power cut) left behind can be told apart from what a running one still uses: a name is a
// prefix, this marker ("-" + the process id + "-") and six unpredictable characters.
std::string ProcessMarker();

// Removes the entries of folder named prefix + "-" + a process id + "-" + six letters or digits
// that belong to this user, were last changed more than a day ago and whose process is gone (no
// process has that id): the temporary files and folders of runs that could not clean up. A link
// is removed as a link, never followed. Returns how many were removed.
int SweepLeftovers(const std::string& folder, std::string_view prefix);

// What a start sweeps: the folders of documents and of standard input under $TMPDIR.
void SweepLeftoverTemporaryFolders();

// How old a left-over must be before it is swept, in seconds; tests make it 0.
int64_t& LeftoverAgeSeconds();

}  // namespace zqf
