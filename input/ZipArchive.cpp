// Zip archives over libzip.
#include "input/ZipArchive.h"

#include <fcntl.h>
#include <zip.h>

#include <array>
#include <cerrno>

#include "services/CodePage.h"
#include "services/FileHandle.h"
#include "services/FileSystem.h"

namespace zqf {
namespace {

// The text from zip_error_strerror belongs to the error object, so it is converted before
// zip_error_fini releases it.
std::u16string ZipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::u16string text = Utf8ToUtf16(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

SystemError InvalidFormat(const std::u16string& reason) {
    return {kErrInvalidFileFormat, ErrorDescription(kErrInvalidFileFormat) + u" (" + reason + u")"};
}

struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};

}  // namespace

// zip_discard closes without writing anything back, which suits an archive opened read-only and a
// destructor that could not report a failed write.
void ZipArchive::Closer::operator()(zip* archive) const { zip_discard(archive); }

ZipArchive::ZipArchive() = default;
ZipArchive::~ZipArchive() = default;

// Opening again closes the archive held before. After a failure archive_ is null, so Has answers
// false and Inflate reports its entry as missing.
bool ZipArchive::Open(const std::string& path, SystemError& error) {
    int openError = 0;
    archive_.reset(zip_open(path.c_str(), ZIP_RDONLY, &openError));
    if (archive_) return true;
    if (openError == ZIP_ER_NOENT && !FileExists(path)) {
        error = MakeSystemError(kErrFileNotFound);
    } else if (openError == ZIP_ER_NOENT) {
        // libzip says "no such file" of an archive whose directory it cannot follow (an entry's
        // size of 0xFFFFFFFF without the ZIP64 record that must then give it): the file is
        // there, and damaged.
        error = InvalidFormat(u"the archive's directory is damaged");
    } else if (openError == ZIP_ER_OPEN || openError == ZIP_ER_READ) {
        error = SystemErrorFromErrno(errno, path);
        // An errno that maps to no error must not leave error empty beside a false result, so the
        // general access error stands in.
        if (!error) error = MakeSystemError(kErrPathFileAccess);
    } else {
        error = InvalidFormat(ZipErrorText(openError));
    }
    return false;
}

bool ZipArchive::Has(const std::string& name) const {
    // Index 0 is a valid entry and a name that is not found gives -1, hence the comparison with >=
    // 0.
    return archive_ && zip_name_locate(archive_.get(), name.c_str(), 0) >= 0;
}

// Hands the entry to sink block by block. A sink that returns false must have set error itself,
// because Inflate then returns Failed without touching it. A limit of 0 or less reads nothing and
// gives Extracted.
template <typename Sink>
ExtractResult ZipArchive::Inflate(const std::string& name, int64_t limit, SystemError& error,
                                  Sink sink) {
    const zip_int64_t index =
        archive_ ? zip_name_locate(archive_.get(), name.c_str(), 0) : zip_int64_t{-1};
    if (index < 0) {
        error = {kErrFileNotFound,
                 ErrorDescription(kErrFileNotFound) + u" (" + Utf8ToUtf16(name) + u")"};
        return ExtractResult::Failed;
    }
    std::unique_ptr<zip_file_t, EntryCloser> entry(
        zip_fopen_index(archive_.get(), static_cast<zip_uint64_t>(index), 0));
    if (!entry) {
        error = InvalidFormat(Utf8ToUtf16(zip_strerror(archive_.get())));
        return ExtractResult::Failed;
    }
    int64_t done = 0;
    std::array<char, 65536> block{};
    while (done < limit) {
        const zip_int64_t n = zip_fread(entry.get(), block.data(), block.size());
        if (n == 0) break;
        if (n < 0) {
            // Read errors are kept with the entry, not with the archive. ChecksumFailed returns
            // without setting error, and the blocks already handed over stay where sink put them.
            const int code = zip_error_code_zip(zip_file_get_error(entry.get()));
            if (code == ZIP_ER_CRC || code == ZIP_ER_COMPRESSED_DATA) {
                return ExtractResult::ChecksumFailed;
            }
            error = InvalidFormat(ZipErrorText(code));
            return ExtractResult::Failed;
        }
        if (!sink(block.data(), static_cast<size_t>(n))) return ExtractResult::Failed;
        done += n;
    }
    return ExtractResult::Extracted;
}

ExtractResult ZipArchive::Extract(const std::string& name, const std::string& target, int64_t limit,
                                  SystemError& error) {
    // A missing entry is caught before target is created, so no empty file is left behind; Inflate
    // is called just for the error it builds.
    if (!Has(name)) return Inflate(name, limit, error, [](const char*, size_t) { return true; });
    // O_EXCL together with O_CREAT refuses a path that already exists, a symbolic link included,
    // so nothing there is overwritten.
    FileHandle out(target, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_EXCL | O_NOFOLLOW, 0600);
    if (!out.IsOpen()) {
        error = SystemErrorFromErrno(out.OpenErrno(), target);
        return ExtractResult::Failed;
    }
    ExtractResult result = Inflate(name, limit, error, [&](const char* data, size_t size) {
        if (out.WriteAll(data, size)) return true;
        error = SystemErrorFromErrno(errno, target);
        return false;
    });
    // Some file systems report a failed write only on closing, so a failed Close turns even
    // ChecksumFailed into Failed. After an earlier failure the first error is kept.
    if (result != ExtractResult::Failed && !out.Close()) {
        error = SystemErrorFromErrno(errno, target);
        result = ExtractResult::Failed;
    }
    return result;
}

ExtractResult ZipArchive::Read(const std::string& name, std::string& bytes, int64_t limit,
                               SystemError& error) {
    bytes.clear();
    return Inflate(name, limit, error, [&](const char* data, size_t size) {
        bytes.append(data, size);
        return true;
    });
}

}  // namespace zqf
