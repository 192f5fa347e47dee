/*
 * Builds a drive out of a freshly made temporary folder. The constructor makes the folder and
 * makes it the only entry of the drive table. The helpers turn slash-separated paths relative to
 * the root into host paths, and write files, times and sizes under it. The destructor gives back
 * write access and removes the whole tree. Host is where relative paths become host paths, and the
 * other helpers reach the filesystem through it and FsPath.
 */
#include "support/TempDrive.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "platform/DriveTable.h"
#include "platform/HostPaths.h"
#include "support/HostFiles.h"

namespace kirafu::test {

namespace fs = std::filesystem;

namespace {

// A folder of a new name in the temporary folder, made here (never one that was there).
std::string MakeTemporaryFolder(std::string_view prefix) {
    // Seeded once from random_device and shared by every call, so folders made in one run draw
    // different letters.
    static std::mt19937_64 random{std::random_device{}()};
    constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int tries = 0; tries < 100; ++tries) {
        std::string name(prefix);
        // sizeof kLetters counts the ending zero, hence the minus one: the index stays in 0..61,
        // over the 62 letters and digits.
        for (int i = 0; i < 6; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
        const fs::path folder = fs::temp_directory_path() / name;
        // create_directory returns false when the name already exists, so an existing folder is
        // never taken; after 100 such collisions the call throws.
        if (fs::create_directory(folder)) return folder.string();
    }
    throw std::runtime_error("no temporary folder could be made");
}

}  // namespace

std::string MakeScratchFolder(std::string_view prefix) {
    return MakeTemporaryFolder(prefix);
}

TempDrive::TempDrive(char letter) {
    root_ = MakeTemporaryFolder("kirafu-test-");
    // The setting is letter, equals sign and root, for example "T=/tmp/kirafu-test-Ab3xY9".
    SetDrives(DriveTable::FromSetting(std::string(1, letter) + "=" + root_));
}

TempDrive::~TempDrive() {
    std::error_code ec;
    // Give write access back everywhere first, so that nothing stays behind.
    for (auto it = fs::recursive_directory_iterator(
             root_, fs::directory_options::skip_permission_denied, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Links are skipped so that permissions are added only to entries inside the tree.
        if (!it->is_symlink(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    // Every error goes into ec rather than being thrown, since this runs in a destructor.
    fs::remove_all(root_, ec);
}

std::string TempDrive::Host(std::string_view relative) const {
    // An empty relative path stands for the root itself, with no separator added.
    if (relative.empty()) return root_;
    std::string host = root_ + HostSeparator();
    // Each '/' becomes the host separator: "a/b.txt" under root R gives R, separator, "a",
    // separator, "b.txt".
    for (char c : relative) host += c == '/' ? HostSeparator() : c;
    return host;
}

void TempDrive::MakeFolder(std::string_view relative) const {
    fs::create_directories(FsPath(Host(relative)));
}

void TempDrive::MakeFile(std::string_view relative, std::string_view content,
                         long long mtime) const {
    // The parent folders are made first, so a file several folders deep can be written in one
    // call.
    fs::create_directories(FsPath(Host(relative)).parent_path());
    if (!WriteHostFile(Host(relative), content, mtime))
        throw std::runtime_error("the file cannot be written");
}

void TempDrive::MakeSparseFile(std::string_view relative, long long size) const {
    const fs::path p = FsPath(Host(relative));
    fs::create_directories(p.parent_path());
    // Creates or truncates the file empty; resize_file then extends it to size bytes without
    // writing them.
    std::ofstream(p, std::ios::binary).flush();
    fs::resize_file(p, static_cast<std::uintmax_t>(size));
    // The same time MakeFile gives by default.
    SetTime(relative, 1041757508);
}

void TempDrive::SetTime(std::string_view relative, long long mtime) const {
    if (!SetModificationTime(Host(relative), mtime))
        throw std::runtime_error("the modification time cannot be set");
}

std::string TempDrive::ReadAll(std::string_view relative) const {
    std::ifstream f(FsPath(Host(relative)), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

}  // namespace kirafu::test
