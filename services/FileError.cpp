// errno to the program's error numbers and descriptions.
#include "services/FileError.h"

#include <cerrno>

namespace zqf {

// Translates system failures into the numbers and fixed descriptions the program reports.
// FromErrno reduces an errno value to one of these numbers and lets MakeFileError supply the text,
// so each description is written once. Callers with no errno can pass a number to MakeFileError
// directly; a number it does not list is kept and gets the general description.
FileError MakeFileError(int32_t number) {
    switch (number) {
        case 5:
            return {5, u"Invalid procedure call or argument"};
        case 7:
            return {7, u"Out of memory"};
        case 13:
            return {13, u"Type mismatch"};
        case 52:
            return {52, u"Bad file name or number"};
        case 53:
            return {53, u"File not found"};
        case 55:
            return {55, u"File already open"};
        case 57:
            return {57, u"Device I/O error"};
        case 58:
            return {58, u"File already exists"};
        case 61:
            return {61, u"Disk full"};
        case 62:
            return {62, u"Input past end of file"};
        case 67:
            return {67, u"Too many files"};
        case 68:
            return {68, u"Device unavailable"};
        case 70:
            return {70, u"Permission denied"};
        case 71:
            return {71, u"Disk not ready"};
        case 75:
            return {75, u"Path/File access error"};
        case 76:
            return {76, u"Path not found"};
        case 380:
            return {380, u"Invalid property value"};
        default:
            return {number, u"Application-defined or object-defined error"};
    }
}

// Several errno values share a number, so the original cause cannot be recovered from the result.
FileError FileError::FromErrno(int errnoValue) {
    switch (errnoValue) {
        case 0:
            // Number 0 makes the result test false, which callers read as success.
            return {};
        case ENOENT:
            return MakeFileError(53);
        case ENOTDIR:
            return MakeFileError(76);
        case EACCES:
        case EPERM:
        case EROFS:
        case ETXTBSY:
            return MakeFileError(70);
        case ENOSPC:
        // An exceeded quota or file size limit is reported like a full disk.
        case EDQUOT:
        case EFBIG:
            return MakeFileError(61);
        case ENOMEM:
            return MakeFileError(7);
        case EMFILE:
        case ENFILE:
            return MakeFileError(67);
        case EISDIR:
        case ENAMETOOLONG:
        case ELOOP:
        case EINVAL:
            return MakeFileError(75);
        case EEXIST:
            return MakeFileError(58);
        case EBUSY:
            return MakeFileError(55);
        case ENXIO:
        case ENODEV:
            return MakeFileError(68);
        default:
            // Any errno without a case of its own, EIO among them, is reported as a device I/O
            // error.
            return MakeFileError(57);
    }
}

}  // namespace zqf
