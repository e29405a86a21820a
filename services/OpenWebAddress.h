// Opening a web address (or a document) in the user's default application. The desktop layer
// installs its own opener; the default runs xdg-open.
#pragma once

#include <functional>
#include <string>

#include "services/base/MessageBoxService.h"

namespace zqf {

// Hands the address to the system and returns a launch code: above 32 on success, otherwise
// 2 (not found, try again), 8 (out of memory) or 31 (no application for it).
using WebAddressOpener = std::function<int(const std::string& address)>;

// Replaces the opener; an empty one puts the default back.
void SetWebAddressOpener(WebAddressOpener opener);

// The default opener: runs "xdg-open address" (no shell) and maps its exit status.
int OpenWithXdgOpen(const std::string& address);

// The launch code of the opener's exit status (xdg-open's: 0 started, 1 bad arguments, 2 file
// not found, 3 a tool is missing, 4 nothing could open it, 127 no xdg-open).
int LaunchCodeOfXdgOpenStatus(int exitStatus);

// Shows the message of a failed launch (code 32 or below); a successful one shows nothing. For a
// web address the message names the address; for a file, its extension.
void ReportWebAddressLaunch(int code, const std::u16string& address, MessageBoxService& messages);

// Opens the address; a failed launch is shown as "Error launching web browser, error code = n."
// with a hint for codes 31, 8 and 2.
void OpenWebAddress(const std::u16string& address, MessageBoxService& messages);

}  // namespace zqf
