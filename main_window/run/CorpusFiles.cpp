// Listing the files of a corpus. Folders are read with readdir, whose entry types and inode
// numbers spare a look at each file: only links and entries of unknown type are looked at.
#include "main_window/run/CorpusFiles.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <utility>

#include "services/CodePage.h"
#include "services/PathText.h"
#include "services/SystemError.h"

namespace zqf {
namespace {

// A copy of what readdir returned for one entry, taken because the folder is closed before its
// entries are sorted and looked at.
struct FolderEntry {
    std::string name;
    unsigned char type;
    ino_t inode;
};

// AddInput is called once for each input, in order, and Take once at the end. Entries are only
// ever appended to files_, since identities_ refers to them by position; removing or moving one
// would make those positions point at the wrong files. Repeats are therefore marked in place by
// Take, not dropped when they are met.
class Lister {
  public:
    Lister(bool recursive, const std::string& outputFile) : recursive_(recursive) {
        struct stat info {};
        // An output file that does not exist yet has no device and inode to compare; it is then
        // recognised by the text of its path alone.
        if (!outputFile.empty() && outputFile != "-" && ::stat(outputFile.c_str(), &info) == 0) {
            output_ = {info.st_dev, info.st_ino};
            hasOutput_ = true;
        }
        outputPath_ = outputFile;
    }

    void AddInput(const CorpusInput& input) {
        const std::u16string& name = input.name;  // empty: the path
        // Where this input's entries start, so that the loop at the end looks at no earlier
        // input's entries.
        const size_t first = files_.size();
        if (input.fromStandardInput) {
            // Standard input gets no identity, so it is not compared with the output file or with
            // the files listed before.
            files_.push_back({input.path, name, true, {}, input.stream});
        } else {
            struct stat info {};
            // stat follows links, so a link to a folder given as an input is listed like the
            // folder itself.
            const bool found = ::stat(input.path.c_str(), &info) == 0;
            if (found && S_ISDIR(info.st_mode)) {
                AddFolder(input.path, name);
            } else {
                // When stat failed, info is still all zeros, but identified is then false and the
                // numbers go unused. The path is listed all the same.
                AddFile(input.path, name, found && S_ISREG(info.st_mode), info.st_dev, info.st_ino);
            }
        }
        // The input's own entry: the file, or the folder's when it cannot be read.
        for (size_t i = first; i < files_.size(); ++i) {
            // A file inside the folder has a longer path than the input, so it cannot match here.
            if (files_[i].path == input.path) files_[i].named = true;
        }
    }

    std::vector<CorpusFile> Take() {
        SkipFilesMetBefore();
        return std::move(files_);
    }

  private:
    using Identity = std::pair<dev_t, ino_t>;

    // name: empty for the path, as in CorpusFile.
    void Skip(const std::string& path, const std::u16string& name, std::u16string_view reason) {
        // The entry is built before its notice, because ShownName needs the path and name in
        // place. The reason brings its own full stop.
        CorpusFile file{path, name, false, {}};
        file.skipped = file.ShownName() + u": skipped: " + std::u16string(reason);
        files_.push_back(std::move(file));
    }

    // A file to count, unless it is the output file or was listed before.
    void AddFile(const std::string& path, const std::u16string& name, bool identified, dev_t device,
                 ino_t inode) {
        if (path == outputPath_ ||
            (identified && hasOutput_ && output_ == Identity{device, inode})) {
            Skip(path, name, u"it is the output file.");
            return;
        }
        // files_.size() is the position the next line fills, so this must come before the
        // push_back.
        if (identified) identities_.push_back({Identity{device, inode}, files_.size()});
        files_.push_back({path, name, false, {}});
    }

    // A file met again under another name or link is skipped; the first stays.
    void SkipFilesMetBefore() {
        // Only the identity is compared, and the stable sort keeps equal ones in listing order, so
        // the first of a run is the one listed first. With a.txt at 0, b.txt at 1 and a hard link
        // to a.txt at 2, the a.txt pairs 0 and 2 become neighbours and entry 2 is skipped.
        std::stable_sort(identities_.begin(), identities_.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 1; i < identities_.size(); ++i) {
            const auto& [identity, at] = identities_[i];
            // Walks back to the start of the run, so that a third or fourth repeat names the file
            // that is counted, not another skipped one.
            size_t first = i - 1;
            if (identities_[first].first != identity) continue;
            while (first > 0 && identities_[first - 1].first == identity) --first;
            CorpusFile& file = files_[at];
            file.named = false;
            const std::u16string name = file.ShownName();
            const std::u16string firstName = files_[identities_[first].second].ShownName();
            file.skipped = name + u": skipped: " +
                           (firstName == name ? std::u16string(u"it is given more than once.")
                                              : u"the same file as " + firstName + u".");
        }
    }

    // Reads the whole folder, closes it, sorts the entries and only then handles them; AddEntry
    // calls back here for the folders of a recursive count.
    void AddFolder(const std::string& path, const std::u16string& name) {
        std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir(path.c_str()), &::closedir);
        struct stat info {};
        // The errno in the notice is that of whichever call failed, opendir or fstat.
        if (!folder || ::fstat(::dirfd(folder.get()), &info) != 0) {
            Skip(path, name,
                 u"the folder cannot be read: " + ReasonText(SystemErrorFromErrno(errno, path)) +
                     u".");
            return;
        }
        // Paired with the inode numbers from readdir, this identifies the folder's regular files
        // without a stat of each.
        const dev_t device = info.st_dev;
        std::vector<FolderEntry> entries;
        // readdir returns null both at the end and on an error, and only errno tells them apart.
        // It is cleared again after each entry, since the work in the loop may set it.
        errno = 0;
        while (const dirent* entry = ::readdir(folder.get())) {
            const std::string entryName = entry->d_name;
            if (entryName != "." && entryName != "..") {
                entries.push_back({entryName, entry->d_type, entry->d_ino});
            }
            errno = 0;
        }
        // The entries read before the error are kept and listed after this notice.
        if (errno != 0) {
            Skip(path, name,
                 u"the folder cannot be read to its end: " +
                     ReasonText(SystemErrorFromErrno(errno, path)) + u".");
        }
        // Closed before going deeper, so that nested folders do not hold one open descriptor for
        // each level.
        folder.reset();
        // readdir promises no order. The sort makes the list repeatable, which the cut into shards
        // depends on.
        std::sort(entries.begin(), entries.end(),
                  [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
        // Both "texts" and "texts/" give "texts/a.txt", without a doubled slash.
        const std::string prefix = !path.empty() && path.back() == '/' ? path : path + "/";
        for (const FolderEntry& entry : entries) AddEntry(prefix + entry.name, entry, device);
    }

    // The order of the tests decides which reason is shown: links to folders come first, then
    // folders, hidden names and special files. A hidden pipe is thus reported as a hidden file.
    void AddEntry(const std::string& path, const FolderEntry& entry, dev_t device) {
        const std::u16string name;  // the path
        const bool hidden = entry.name.front() == '.';
        unsigned char type = entry.type;
        struct stat info {};
        bool identified = false;
        ino_t inode = entry.inode;
        // Some file systems leave the type unknown. lstat does not follow a link, so a link found
        // this way still goes through the link branch below.
        if (type == DT_UNKNOWN) {
            if (::lstat(path.c_str(), &info) == 0) type = IFTODT(info.st_mode);
        }
        if (type == DT_LNK) {
            // A link is followed to a file, never to a folder.
            if (::stat(path.c_str(), &info) == 0) {
                if (S_ISDIR(info.st_mode)) {
                    Skip(path, name, u"a link to a folder, not followed.");
                    return;
                }
                type = IFTODT(info.st_mode);
                identified = S_ISREG(info.st_mode);
                // The target may be on another device, and the entry's inode is the link's own.
                // Both are replaced so that the target is recognised when it is also listed
                // directly.
                device = info.st_dev;
                inode = info.st_ino;
            } else {
                type = DT_UNKNOWN;  // left to the count, which says why it cannot be read
            }
        } else if (type == DT_REG) {
            identified = true;
        }
        if (type == DT_DIR) {
            if (hidden) {
                Skip(path, name, u"a hidden folder.");
            } else if (recursive_) {
                AddFolder(path, name);
            } else {
                Skip(path, name,
                     u"a folder within a folder; " + std::u16string(kFolderWithinFolderAdvice) +
                         u".");
            }
            return;
        }
        if (hidden) {
            Skip(path, name, u"a hidden file.");
            return;
        }
        // Regular files and entries whose type is still unknown fall through to AddFile.
        switch (type) {
            case DT_FIFO:
                Skip(path, name, u"a named pipe, not a file.");
                return;
            case DT_SOCK:
                Skip(path, name, u"a socket, not a file.");
                return;
            case DT_CHR:
            case DT_BLK:
                Skip(path, name, u"a device, not a file.");
                return;
            default:
                break;
        }
        AddFile(path, name, identified, device, inode);
    }

    bool recursive_;
    std::string outputPath_;
    // While false, output_ holds only zeros and is not compared.
    bool hasOutput_ = false;
    Identity output_{};
    // The files that are known to be regular files, by where they are and their place in files_.
    std::vector<std::pair<Identity, size_t>> identities_;
    std::vector<CorpusFile> files_;
};

}  // namespace

std::u16string CorpusFile::Name() const { return name.empty() ? PathTitle(path) : name; }

std::u16string CorpusFile::ShownName() const { return name.empty() ? PathShown(path) : name; }

std::vector<CorpusFile> ListCorpusFiles(const std::vector<CorpusInput>& inputs, bool recursive,
                                        const std::string& outputFile) {
    Lister lister(recursive, outputFile);
    for (const CorpusInput& input : inputs) lister.AddInput(input);
    return lister.Take();
}

bool IsFolderInput(const std::string& path) {
    struct stat info {};
    // A path that cannot be looked at counts as no folder.
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace zqf
