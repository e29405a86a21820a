// Copying standard input into a temporary file.
#include "cli/StandardInputCopy.h"

#include <cerrno>
#include <cstdio>
#include <istream>
#include <memory>
#include <vector>

#include "main_window/run/FileCount.h"
#include "services/CodePage.h"
#include "services/FileSystem.h"
#include "services/SystemError.h"

namespace zqf {

// Only Make sets folder_, so an object that never got a folder has nothing to remove. A partial
// copy goes with its folder, and the error text is dropped because a destructor has nobody to hand
// it to.
StandardInputCopy::~StandardInputCopy() {
    if (folder_.empty()) return;
    std::u16string ignored;
    DeleteFolder(folder_, ignored, true);
}

std::string StandardInputCopy::Make(std::istream& in, std::u16string& error) {
    folder_ = CreateTempFolder("ZQF", true);
    if (folder_.empty()) {
        error = TempFolderFailureText(errno);
        return {};
    }
    std::string path = folder_ + "stdin";
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                         &std::fclose);
    if (!file) {
        error = Utf8ToUtf16(path) + u": " + ReasonText(SystemErrorFromErrno(errno, path));
        return {};
    }
    std::vector<char> block(1 << 20);
    // A read that meets the end fails the stream but still leaves its bytes in gcount(), so the
    // second test keeps the last short block: 1,500,000 bytes arrive as 1,048,576, then 451,424,
    // then 0, which ends the loop.
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0) {
        // Flushing each block makes a full disk show here, while errno can still be reported; the
        // closing fclose has its result discarded.
        if (std::fwrite(block.data(), 1, static_cast<size_t>(in.gcount()), file.get()) !=
                static_cast<size_t>(in.gcount()) ||
            std::fflush(file.get()) != 0) {
            error = Utf8ToUtf16(path) + u": Standard input cannot be copied here: " +
                    ReasonText(SystemErrorFromErrno(errno, path));
            return {};
        }
    }
    return path;
}

}  // namespace zqf
