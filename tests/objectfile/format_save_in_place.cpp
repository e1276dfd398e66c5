// Saving over a file that a new file renamed in its place would not replace
// faithfully: the save writes it in place, as a plain write would.
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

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
    int channel[2];
    if (pipe(channel) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        std::string text = "cannot become unprivileged";
        if (setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0) text = Thrown(save);
        const ssize_t written = write(channel[1], text.data(), text.size());
        _exit(written == static_cast<ssize_t>(text.size()) ? 0 : 1);
    }
    close(channel[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return text;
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

TEST(FormatSaveInPlace, ReplacedFileKeepsItsOwnerAndGroup) {
    struct Case {
        const char* what;
        uid_t owner;
        gid_t group;
    };
    const Case cases[] = {
        {"another user's file", kNobody, kNobody},
        {"own file of another group", geteuid(), kNobody},
    };
    for (const Case& c : cases) {
        harness::TempDir dir;
        dir.write("out.obj", "previous\n");
        const std::string path = dir.file("out.obj");
        ASSERT_EQ(chmod(path.c_str(), 0666), 0);
        if (chown(path.c_str(), c.owner, c.group) != 0) GTEST_SKIP() << "only root gives files away";
        SmallObject()->SaveFile(path);
        struct stat info;
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, c.owner) << c.what;
        EXPECT_EQ(info.st_gid, c.group) << c.what;
        EXPECT_TRUE(SavedSmallFile(dir, "out.obj")) << c.what;
    }
}

}  // namespace
