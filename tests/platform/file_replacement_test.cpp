// The file replacement on real files in a scratch folder: what it refuses and
// why, what it keeps, and that no way of ending a writer leaves a temporary
// file or a partial target behind.
#include "platform/file_replacement.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/settings/temp_dir.h"

namespace ovalith::platform {
namespace {

using test::TempDir;

// Replaces path with the bytes in three pieces and returns "" or the error.
std::string Replace(const std::string& path, const std::string& bytes,
                    ReplaceOptions options = {}) {
    FileReplacement replacement(path, options);
    // The last piece takes the remainder. For a single byte the third is 0, so two empty writes
    // come first and have to succeed too.
    const std::size_t third = bytes.size() / 3;
    // The chain stops at the first failure, so Commit is not reached after a failed write.
    const bool ok = replacement.Write(bytes.substr(0, third)) &&
                    replacement.Write(bytes.substr(third, third)) &&
                    replacement.Write(bytes.substr(2 * third)) && replacement.Commit();
    EXPECT_EQ(ok, replacement.Error().empty());
    return ok ? "" : replacement.Error();
}

struct RefusalCase {
    const char* name;
    // Runs in a folder that already holds "keep".
    std::function<std::string(const TempDir&)> setUp;  // returns the path to replace
    ReplaceOptions options;
    const char* error;
};

class Refusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, LeaveEverythingAsItWas) {
    const TempDir dir;
    dir.Write("keep", "kept");
    const std::string path = GetParam().setUp(dir);
    // Taken after setUp, so the links and FIFOs it made count as part of what must stay.
    const std::string before = dir.Listing();
    EXPECT_EQ(Replace(path, "new contents", GetParam().options), GetParam().error);
    EXPECT_EQ(dir.Listing(), before);
    // The listing holds names only, so the contents need a check of their own.
    EXPECT_EQ(dir.Read("keep"), "kept");
}

// A link is judged by what it leads to, and a link to nothing is refused rather than having its
// target created. The error texts are compared whole, so a change of wording has to be made here
// as well.
const RefusalCase kRefusals[] = {
    {"Folder", [](const TempDir& d) { return d.Path(); }, {}, "is a folder"},
    {"Dot", [](const TempDir& d) { return d.Path() + "/."; }, {}, "is a folder"},
    {"FolderWithSlash", [](const TempDir& d) { return d.Path() + "/"; }, {}, "is a folder"},
    {"NewFolderName",
     [](const TempDir& d) { return d.File("new/"); },
     {},
     "is a folder that does not exist"},
    {"MissingFolder",
     [](const TempDir& d) { return d.File("absent/report.html"); },
     {},
     "is in a folder that does not exist"},
    {"Fifo",
     [](const TempDir& d) {
         ::mkfifo(d.File("fifo").c_str(), 0644);
         // A plain open of a FIFO for writing waits for a reader, so the kind of file has to be
         // found out without one or this case would hang.
         return d.File("fifo");
     },
     {},
     "is not a regular file"},
    {"LinkToFifo",
     [](const TempDir& d) {
         ::mkfifo(d.File("fifo").c_str(), 0644);
         ::symlink("fifo", d.File("link").c_str());
         return d.File("link");
     },
     {},
     "is not a regular file"},
    {"LinkToFolder",
     [](const TempDir& d) {
         ::symlink(".", d.File("link").c_str());
         // The link's "." is resolved from the folder holding the link, so it leads to the scratch
         // folder itself.
         return d.File("link");
     },
     {},
     "is a folder"},
    {"LinkToNothing",
     [](const TempDir& d) {
         ::symlink("absent", d.File("link").c_str());
         return d.File("link");
     },
     {},
     "is a symbolic link to nothing"},
    {"ReadOnlyWhenAsked",
     [](const TempDir& d) {
         ::chmod(d.File("keep").c_str(), 0444);
         // Renaming over a file needs write permission on its folder, not on the file, so a
         // read-only target takes a check of its own, which this option asks for.
         return d.File("keep");
     },
     {.refuseReadOnly = true},
     "is read-only"},
    {"Empty", [](const TempDir&) { return std::string(); }, {}, "is not a file name"},
};
// The names become part of the test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Path, Refusals, ::testing::ValuesIn(kRefusals),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(FileReplacement, NamesTheFolderThatIsAFile) {
    const TempDir dir;
    dir.Write("keep", "kept");
    // The message names the part of the path that is at fault, not the whole path.
    EXPECT_EQ(Replace(dir.File("keep/report.html"), "x"),
              "is in \"" + dir.File("keep") + "\", which is not a folder");
}

struct StoreCase {
    const char* name;
    std::string fileName;
    bool existing;
    ReplaceOptions options;
};

class Stores : public ::testing::TestWithParam<StoreCase> {};

TEST_P(Stores, TheWholeContentsAndNothingElse) {
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "named temporary" : "anonymous temporary");
        // The switch belongs to no object, so it is set before the replacement is made and turned
        // off again at the end of each round. The checks between are EXPECTs, which do not return
        // early, so the reset is reached.
        UseNamedTemporariesForTesting(named);
        const TempDir dir;
        const std::string& name = GetParam().fileName;
        // Longer than the 12 new bytes, so writing over the old file without cutting it would
        // leave a tail for Read to show.
        if (GetParam().existing) dir.Write(name, "old contents that are longer than the new");
        EXPECT_EQ(Replace(dir.File(name), "new contents", GetParam().options), "");
        EXPECT_EQ(dir.Read(name), "new contents");
        EXPECT_EQ(dir.Listing(), name + " ");
        UseNamedTemporariesForTesting(false);
    }
}

// 246 + 5 and 250 + 5 bytes make names of 251 and 255, the latter being the usual limit on Linux.
// A temporary named by adding to the target's name would not fit there.
const StoreCase kStores[] = {
    {"NewName", "report.html", false, {}},
    {"Existing", "Config.ini", true, {}},
    {"ExistingRefusingReadOnly", "report.html", true, {.refuseReadOnly = true}},
    {"Name251Bytes", std::string(246, 'r') + ".html", false, {}},
    {"Name255Bytes", std::string(250, 'r') + ".html", true, {}},
};
INSTANTIATE_TEST_SUITE_P(Path, Stores, ::testing::ValuesIn(kStores),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(FileReplacement, KeepsModeAndOwnerAndTheLink) {
    const TempDir dir;
    const std::string file = dir.Write("real.ini", "old");
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    // Giving a file to another user takes root, so the owner is set and checked only then.
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    }
    ASSERT_EQ(::symlink("real.ini", dir.File("Config.ini").c_str()), 0);

    EXPECT_EQ(Replace(dir.File("Config.ini"), "new"), "");
    struct stat st {};
    // lstat looks at the link itself and stat, below, at the file behind it: the link must survive
    // while real.ini gets the new contents.
    ASSERT_EQ(::lstat(dir.File("Config.ini").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask covers the set-id and sticky bits too, so none of them may be gained.
    EXPECT_EQ(st.st_mode & 07777, 0640U);
    if (root) {
        EXPECT_EQ(st.st_uid, 65534U);
    }
    EXPECT_EQ(dir.Read("real.ini"), "new");
}

TEST(FileReplacement, NewFileTakesTheUmask) {
    const TempDir dir;
    // 0666 without the bits of 027 is 0640. The mask holds for the whole process, so it is put
    // back before anything is checked.
    const mode_t old = ::umask(027);
    EXPECT_EQ(Replace(dir.File("report.html"), "x"), "");
    ::umask(old);
    struct stat st {};
    ASSERT_EQ(::stat(dir.File("report.html").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640U);
}

TEST(FileReplacement, DroppedWithoutCommitLeavesTargetAndFolderAlone) {
    for (const bool named : {false, true}) {
        UseNamedTemporariesForTesting(named);
        const TempDir dir;
        dir.Write("report.html", "old");
        {
            // The inner block ends this object's life without a Commit, so its destructor has run
            // before the folder is looked at.
            FileReplacement replacement(dir.File("report.html"));
            ASSERT_TRUE(replacement.Write("half of the new"));
        }
        EXPECT_EQ(dir.Read("report.html"), "old");
        EXPECT_EQ(dir.Listing(), "report.html ");
        UseNamedTemporariesForTesting(false);
    }
}

// Starts a child that writes half a replacement of path, tells the parent
// through a pipe and waits to be ended by signal; returns how it ended.
int KillMidReplacement(const std::string& path, int signal, bool named) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        // Set after the fork, so the parent's own switch stays as it was.
        UseNamedTemporariesForTesting(named);
        FileReplacement replacement(path);
        // _exit skips the exit handlers and buffered output copied from the test process. The
        // parent then reads end of file instead of the byte and returns -1.
        if (!replacement.Write("half of the new contents")) ::_exit(3);
        (void)::write(ready[1], "r", 1);
        // pause returns once a signal handler has returned, hence the loop.
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char byte = 0;
    // Waits until the half is written, so the signal cannot come too early. The parent closed its
    // own writing end first; otherwise a child that died would leave this read waiting forever.
    const bool started = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    ::kill(pid, signal);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Tested only after waitpid, so the child is collected in either case.
    if (!started) return -1;
    // An ordinary exit is moved up by 1000, so exit code 9 gives 1009 and cannot pass for signal
    // 9.
    return WIFSIGNALED(status) ? WTERMSIG(status) : 1000 + WEXITSTATUS(status);
}

struct KillCase {
    const char* name;
    int signal;
    bool named;
};

class Killed : public ::testing::TestWithParam<KillCase> {};

TEST_P(Killed, LeavesTargetUnchangedAndNothingBehind) {
    const TempDir dir;
    dir.Write("Config.ini", "[themes]\nSolution=English\n");
    // The child must end by the signal itself, so cleaning up and then exiting normally would fail
    // here.
    EXPECT_EQ(KillMidReplacement(dir.File("Config.ini"), GetParam().signal, GetParam().named),
              GetParam().signal);
    EXPECT_EQ(dir.Read("Config.ini"), "[themes]\nSolution=English\n");
    EXPECT_EQ(dir.Listing(), "Config.ini ");
}

// SIGKILL cannot be caught, which leaves no chance to remove a named temporary. It is therefore
// paired only with the anonymous kind, which the kernel frees when the process ends.
const KillCase kKills[] = {
    {"Kill9Anonymous", SIGKILL, false},
    {"TermAnonymous", SIGTERM, false},
    {"TermNamed", SIGTERM, true},
    {"IntNamed", SIGINT, true},
};
INSTANTIATE_TEST_SUITE_P(Signal, Killed, ::testing::ValuesIn(kKills),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(FileIdentity, SameFileByIdentityNotByName) {
    const TempDir dir;
    const std::string plan = dir.Write("plan.csv", "kbps\n1\n");
    // The same bytes as plan.csv, so comparing contents would wrongly call them one file.
    const std::string other = dir.Write("other.csv", "kbps\n1\n");
    ASSERT_EQ(::link(plan.c_str(), dir.File("hard.csv").c_str()), 0);
    ASSERT_EQ(::symlink("plan.csv", dir.File("soft.csv").c_str()), 0);

    EXPECT_TRUE(IsSameFile(plan, dir.Path() + "/./plan.csv"));
    EXPECT_TRUE(IsSameFile(plan, dir.File("hard.csv")));
    EXPECT_TRUE(IsSameFile(dir.File("soft.csv"), plan));
    EXPECT_FALSE(IsSameFile(plan, other));
    // A missing file has no identity, so even the same name does not match itself.
    EXPECT_FALSE(IsSameFile(dir.File("absent"), dir.File("absent")));

    // Opened by its other name, so the match has to come from the open file and not from a path.
    std::FILE* stream = std::fopen(dir.File("hard.csv").c_str(), "r");
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(IsSameFile(plan, stream));
    EXPECT_FALSE(IsSameFile(other, stream));
    std::fclose(stream);
}

}  // namespace
}  // namespace ovalith::platform
