// Saving over a file that a new file renamed in its place would not replace
// faithfully: the save writes it in place, as a plain write would.
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "child.h"
#include "format_support.h"

using namespace format_support;

namespace {

constexpr uid_t kNobody = 65534;

bool SavedSmallFile(const harness::TempDir& dir, const std::string& name) {
    return WithoutStamp(Lines(dir.read(name))) == WithoutStamp(Lines(SmallFileText()));
}

// What saving the small object to the path throws when an unprivileged user
// does it: as root, in a child that has become user and group 65534.
std::string ThrownUnprivileged(const std::string& path) {
    auto save = [&] { SmallObject()->SaveFile(path); };
    if (geteuid() != 0) return Thrown(save);
    return harness::RunInChild([&] {
               std::string text = "cannot become unprivileged";
               if (setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0) text = Thrown(save);
               std::fputs(text.c_str(), stdout);
           })
        .out;
}

TEST(FormatSaveInPlace, WritableFileInADirectoryThatIsNot) {
    harness::TempDir dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    const std::string locked = dir.file("locked");
    ASSERT_EQ(mkdir(locked.c_str(), 0755), 0);
    dir.write("locked/out.obj", "previous\n");
    ASSERT_EQ(chmod(dir.file("locked/out.obj").c_str(), 0666), 0);
    ASSERT_EQ(chmod(locked.c_str(), 0555), 0);

    EXPECT_EQ(ThrownUnprivileged(dir.file("locked/out.obj")), "nothing");
    EXPECT_TRUE(SavedSmallFile(dir, "locked/out.obj"));
    // Nothing new could be created there, so a missing file still does not open.
    EXPECT_EQ(ThrownUnprivileged(dir.file("locked/new.obj")), "file_error: File does not open");
    chmod(locked.c_str(), 0755);
}

TEST(FormatSaveInPlace, HardLinkedFileKeepsEveryName) {
    harness::TempDir dir;
    dir.write("a.obj", "previous\n");
    ASSERT_EQ(link(dir.file("a.obj").c_str(), dir.file("b.obj").c_str()), 0);
    SmallObject()->SaveFile(dir.file("a.obj"));
    EXPECT_TRUE(SavedSmallFile(dir, "b.obj")) << "the other name sees the new content";
    struct stat info;
    ASSERT_EQ(stat(dir.file("a.obj").c_str(), &info), 0);
    EXPECT_EQ(info.st_nlink, 2u);
}

// One of the user's groups other than the one new files get; -1 when the
// user has none.
gid_t OtherGroupOfTheUser() {
    std::vector<gid_t> groups(static_cast<size_t>(std::max(getgroups(0, nullptr), 0)));
    groups.resize(static_cast<size_t>(std::max(getgroups(static_cast<int>(groups.size()), groups.data()), 0)));
    for (gid_t group : groups)
        if (group != getegid()) return group;
    return static_cast<gid_t>(-1);
}

TEST(FormatSaveInPlace, ReplacedFileKeepsItsOwnerAndGroup) {
    struct Case {
        const char* what;
        bool possible;  // the user may give the file this owner and group
        uid_t owner;
        gid_t group;
    };
    const bool root = geteuid() == 0;
    const gid_t otherGroup = OtherGroupOfTheUser();
    const Case cases[] = {
        {"another user's file", root, kNobody, kNobody},
        {"own file of another group", root, geteuid(), kNobody},
        {"own file of another of the user's groups", otherGroup != static_cast<gid_t>(-1), geteuid(), otherGroup},
    };
    int ran = 0;
    for (const Case& c : cases) {
        if (!c.possible) continue;
        ++ran;
        harness::TempDir dir;
        dir.write("out.obj", "previous\n");
        const std::string path = dir.file("out.obj");
        ASSERT_EQ(chmod(path.c_str(), 0666), 0);
        ASSERT_EQ(chown(path.c_str(), c.owner, c.group), 0) << c.what;
        SmallObject()->SaveFile(path);
        struct stat info;
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, c.owner) << c.what;
        EXPECT_EQ(info.st_gid, c.group) << c.what;
        EXPECT_TRUE(SavedSmallFile(dir, "out.obj")) << c.what;
    }
    if (ran == 0) GTEST_SKIP() << "a user of one group who is not root can give a file to no other owner or group";
}

}  // namespace
