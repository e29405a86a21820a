// The errno mapping and the descriptions of the message numbers.
#include "services/SystemError.h"

#include <sys/stat.h>

#include <cerrno>

#include "services/TextFunctions.h"

namespace zqf {
namespace {

// Takes everything before the last slash as the folder. For "/a/b.txt" that is "/a"; for "/b.txt"
// the slash is at 0, and the root is named outright because the cut would leave an empty string.
bool ParentFolderExists(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return true;  // the current folder
    std::string folder = slash == 0 ? std::string("/") : path.substr(0, slash);
    struct stat info {};
    // stat follows symbolic links, so a link to a folder counts as a folder. A plain file standing
    // where the folder should be does not.
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

// The path matters only for ENOENT; each other value maps by itself.
int ErrorNumberFromErrno(int errnoValue, const std::string& path) {
    switch (errnoValue) {
        case 0:
            return 0;
        case ENOENT:
            // With "/a/b.txt" the result is 76 when "/a" is missing and 53 when only the file is.
            // Without a path it is 53. The folder is looked up now, after the failed call, so the
            // answer reflects the disk at this moment.
            return !path.empty() && !ParentFolderExists(path) ? kErrPathNotFound : kErrFileNotFound;
        case ENOTDIR:
            return kErrPathNotFound;
        case EACCES:
        case EPERM:
        case EROFS:
        case EBUSY:
        case ETXTBSY:
            return kErrPermissionDenied;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return kErrDiskFull;
        case ENOMEM:
            return kErrOutOfMemory;
        case EEXIST:
        case ENOTEMPTY:
            return kErrFileExists;
        case EMFILE:
        case ENFILE:
            return kErrTooManyFiles;
        case EIO:
            return kErrDeviceIo;
        case ENXIO:
        case ENODEV:
            return kErrDeviceUnavailable;
        case ENAMETOOLONG:
        case EINVAL:
            return kErrBadFileName;
        default:
            return kErrPathFileAccess;  // EISDIR, ELOOP and the rest
    }
}

// Zero gives an empty text. A number without a case of its own gets the general sentence at the
// end, so a non-zero number never comes back without words.
std::u16string ErrorDescription(int number) {
    switch (number) {
        case 0:
            return {};
        case kErrOutOfMemory:
            return u"Out of memory";
        case kErrTypeMismatch:
            return u"Type mismatch";
        case kErrBadFileName:
            return u"Bad file name or number";
        case kErrFileNotFound:
            return u"File not found";
        case kErrDeviceIo:
            return u"Device I/O error";
        case kErrFileExists:
            return u"File already exists";
        case kErrDiskFull:
            return u"Disk full";
        case kErrInputPastEndOfFile:
            return u"Input past end of file";
        case kErrTooManyFiles:
            return u"Too many files";
        case kErrDeviceUnavailable:
            return u"Device unavailable";
        case kErrPermissionDenied:
            return u"Permission denied";
        case kErrPathFileAccess:
            return u"Path/File access error";
        case kErrPathNotFound:
            return u"Path not found";
        case kErrInvalidFileFormat:
            return u"Invalid file format";
        case kErrInvalidPropertyValue:
            return u"Invalid property value";
        default:
            return u"Application-defined or object-defined error";
    }
}

// Number and description are filled in together here, which keeps them matching; comparing two
// SystemError values compares both.
SystemError MakeSystemError(int number) { return {number, ErrorDescription(number)}; }

// The errno value arrives as a copy, so the stat call made during the mapping can change errno
// without affecting the result.
SystemError SystemErrorFromErrno(int errnoValue, const std::string& path) {
    return MakeSystemError(ErrorNumberFromErrno(errnoValue, path));
}

// Meant for a real error: number 0 has no description and would give " (error #0)".
std::u16string ReasonText(const SystemError& error) {
    return error.description + u" (error #" + DecimalText(error.number) + u")";
}

}  // namespace zqf
