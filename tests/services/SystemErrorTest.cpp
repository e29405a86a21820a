// The errno mapping to the numbers and descriptions the messages show.
#include <gtest/gtest.h>

#include <cerrno>

#include "services/SystemError.h"
#include "support/TempFolder.h"

namespace zqf {
namespace {

// Two causes may share one number: EACCES and EPERM both give 70, so a number cannot be turned
// back into its errno.
TEST(SystemError, MapsErrnoToMessageNumbers) {
    const struct {
        int error;
        int number;
        const char16_t* description;
    } cases[] = {{ENOENT, 53, u"File not found"},   {EACCES, 70, u"Permission denied"},
                 {EPERM, 70, u"Permission denied"}, {ENOTDIR, 76, u"Path not found"},
                 {ENOSPC, 61, u"Disk full"},        {ENOMEM, 7, u"Out of memory"},
                 {EIO, 57, u"Device I/O error"},    {EISDIR, 75, u"Path/File access error"},
                 {EMFILE, 67, u"Too many files"},   {EEXIST, 58, u"File already exists"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(SystemErrorFromErrno(c.error), (SystemError{c.number, c.description}));
    }
    // An errno of 0 means no error, so the result must test as false.
    EXPECT_FALSE(SystemErrorFromErrno(0));
}

TEST(SystemError, MissingFolderIsPathNotFound) {
    TempFolder folder;
    // ENOENT alone does not tell a missing file from a missing folder; the path decides. The
    // temporary folder exists, so this gives 53, while "nowhere" does not, which gives 76.
    EXPECT_EQ(ErrorNumberFromErrno(ENOENT, folder.File("missing.txt")), 53);
    EXPECT_EQ(ErrorNumberFromErrno(ENOENT, folder.File("nowhere/missing.txt")), 76);
}

}  // namespace
}  // namespace zqf
