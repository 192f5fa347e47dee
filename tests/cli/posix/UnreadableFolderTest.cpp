// A folder an ordinary user cannot read, on a drive of the user's own: its files are neither
// deleted nor added, through start and update, and each command says it passed the folder over.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "support/posix/CommandLineFixture.h"

namespace kirafu::test {
namespace {

// An ordinary user of the system's own, made once: permissions bind such a user, never root.
const passwd* OrdinaryUser() {
    constexpr const char* kName = "kirafu-reader";
    if (!getpwnam(kName)) {
        const std::string make = std::string("useradd --system --no-create-home --shell ") +
                                 "/usr/sbin/nologin " + kName + " >/dev/null 2>&1";
        if (std::system(make.c_str()) != 0) return nullptr;
    }
    return getpwnam(kName);
}

TEST_F(CommandLine, AFolderTheUserCannotReadIsNeitherDeletedNorAdded) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to make a user";
    const passwd* user = OrdinaryUser();
    if (!user) GTEST_SKIP() << "no user can be made here (useradd)";
    const uid_t uid = user->pw_uid;
    const gid_t gid = user->pw_gid;
    drive.MakeFile("docs/a.txt");
    drive.MakeFile("private/secret.txt");
    drive.MakeFile("private/deeper/notes.txt");
    for (const auto& e : fs::recursive_directory_iterator(drive.root()))
        ASSERT_EQ(lchown(e.path().c_str(), uid, gid), 0);
    ASSERT_EQ(chown(drive.root().c_str(), uid, gid), 0);
    fs::permissions(drive.root(), fs::perms::owner_all | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read |
                                      fs::perms::others_exec);
    runAs = "setpriv --reuid=" + std::to_string(uid) + " --regid=" + std::to_string(gid) +
            " --clear-groups ";
    ASSERT_EQ(Run("update T").code, 0);

    // Now the folder is root's and closed to others.
    ASSERT_EQ(chown(drive.Host("private").c_str(), 0, 0), 0);
    fs::permissions(drive.Host("private"), fs::perms::owner_all);

    Outcome start = Run("start T --json");
    EXPECT_EQ(start.code, 0) << "the private files were reported as deleted\n" << start.out;
    const auto doc = nlohmann::json::parse(start.out);
    ASSERT_EQ(doc["passed_over"].size(), 1u) << start.out;
    EXPECT_EQ(doc["passed_over"][0]["drive_path"], "T:\\private");
    EXPECT_EQ(doc["passed_over"][0]["path"], drive.Host("private"));
    EXPECT_NE(start.err.find("T:\\private（アクセスが拒否されました）"), std::string::npos)
        << start.err;

    Outcome update = Run("update T");
    EXPECT_EQ(update.code, 0) << update.err;
    EXPECT_NE(update.err.find("T:\\private（アクセスが拒否されました）"), std::string::npos)
        << update.err;
    const std::string baseline = drive.ReadAll("Kirafu/zenkaidt.txt");
    EXPECT_NE(baseline.find("\r\nT:\\private\\secret.txt "), std::string::npos)
        << "update dropped the lines of the folder it could not read";
    EXPECT_NE(baseline.find("\r\nT:\\private\\deeper\\notes.txt "), std::string::npos);

    // Readable again: the files are where they were, not added.
    fs::permissions(drive.Host("private"),
                    fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    Outcome later = Run("start T");
    EXPECT_EQ(later.code, 0) << later.out;
    EXPECT_EQ(later.err, "");
}

}  // namespace
}  // namespace kirafu::test
