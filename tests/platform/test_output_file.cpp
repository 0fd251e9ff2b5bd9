// The runner's output files: whole or absent, and only ever inside their
// directory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/output_file.h"

namespace {

namespace fs = std::filesystem;

class OutputFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("hulldemo-output-file-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        dir = root / "out";
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(root); }

    std::string write(const std::string& name, std::string_view bytes) {
        return platform::write_whole_file((dir / name).string(), bytes);
    }
    std::set<std::string> names() const {
        std::set<std::string> n;
        for (const auto& e : fs::directory_iterator(dir)) n.insert(e.path().filename().string());
        return n;
    }

    fs::path root, dir;
};

std::string read_file(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void put_file(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

TEST_F(OutputFileTest, WritesANewFileAndReplacesAnOldOneLeavingNoTemporary) {
    EXPECT_EQ(write("a.png", "first"), "");
    EXPECT_EQ(read_file(dir / "a.png"), "first");
    EXPECT_EQ(write("a.png", "second, longer"), "");
    EXPECT_EQ(write("b.tsv", ""), "");
    EXPECT_EQ(read_file(dir / "a.png"), "second, longer");
    EXPECT_EQ(fs::file_size(dir / "b.tsv"), 0u);
    EXPECT_EQ(names(), (std::set<std::string>{"a.png", "b.tsv"}));
}

TEST_F(OutputFileTest, RefusesANameThatIsNotARegularFileAndLeavesItAlone) {
    put_file(root / "victim.txt", "keep me");
    fs::create_symlink("../victim.txt", dir / "link.png");
    fs::create_symlink("../created.txt", dir / "dangling.png");
    fs::create_symlink("/dev/null", dir / "device.png");
    ASSERT_EQ(::mkfifo((dir / "fifo.png").c_str(), 0600), 0);
    fs::create_directory(dir / "folder.png");
    for (const char* name : {"link.png", "dangling.png", "device.png", "fifo.png", "folder.png"}) {
        const std::string why = write(name, "overwritten");
        EXPECT_NE(why.find("not a regular file"), std::string::npos) << name << ": " << why;
    }
    EXPECT_EQ(read_file(root / "victim.txt"), "keep me");
    EXPECT_FALSE(fs::exists(root / "created.txt"));
    EXPECT_TRUE(fs::is_symlink(dir / "link.png"));
    EXPECT_TRUE(fs::is_fifo(dir / "fifo.png"));
    EXPECT_TRUE(fs::is_directory(dir / "folder.png"));
    EXPECT_EQ(names(), (std::set<std::string>{"link.png", "dangling.png", "device.png", "fifo.png", "folder.png"}));
}

TEST_F(OutputFileTest, AWriteThatFailsHalfWayKeepsTheOldFileOrNone) {
    // A file size limit makes the write fail part-way, as a full disk does.
    put_file(dir / "old.png", "the old picture");
    const std::string big(64 * 1024, 'x');
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string replace = write("old.png", big);
    const std::string create = write("new.tsv", big);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, old_handler);

    EXPECT_NE(replace, "");
    EXPECT_NE(create, "");
    EXPECT_EQ(read_file(dir / "old.png"), "the old picture");
    EXPECT_EQ(names(), (std::set<std::string>{"old.png"}));
}

// A path names its folder and file; what cannot be written is told before
// any work is done, for the same reasons the write itself refuses.
TEST_F(OutputFileTest, APathAndItsProblemsToldBeforehand) {
    const std::string path = (dir / "hull.off").string();
    EXPECT_EQ(platform::output_file_problem(path), "");
    EXPECT_EQ(platform::write_whole_file(path, "OFF\n"), "");
    EXPECT_EQ(read_file(path), "OFF\n");
    EXPECT_EQ(platform::output_file_problem("relative.off"), "");

    fs::create_directory(dir / "sub");
    ASSERT_EQ(::mkfifo((dir / "fifo.off").c_str(), 0600), 0);
    const std::string refused[] = {(dir / "missing" / "h.off").string(),
                                   (dir / "sub").string(),
                                   dir.string() + "/",
                                   path + "/h.off",
                                   (dir / "fifo.off").string(),
                                   (dir / "..").string(),
                                   ""};
    for (const std::string& p : refused) {
        EXPECT_NE(platform::output_file_problem(p), "") << p;
        EXPECT_NE(platform::write_whole_file(p, "x"), "") << p;
    }
    EXPECT_EQ(read_file(path), "OFF\n");
    EXPECT_EQ(names(), (std::set<std::string>{"hull.off", "sub", "fifo.off"}));
}

TEST_F(OutputFileTest, AMissingDirectoryIsAnError) {
    EXPECT_NE(platform::write_whole_file((dir / "missing" / "a.png").string(), "x"), "");
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

// A file written as it goes is only a temporary until its commit; one left
// without a commit (a failed run, the writer gone) leaves nothing behind and
// the old file as it was.
TEST_F(OutputFileTest, AGrowingFileIsAbsentUntilItsCommitAndGoneWhenAbandoned) {
    put_file(dir / "run.gif", "the old animation");
    {
        platform::GrowingFile file;
        ASSERT_EQ(file.open((dir / "run.gif").string()), "");
        EXPECT_TRUE(file.append("GIF89a"));
        EXPECT_TRUE(file.append(std::string(100 * 1024, 'x')));  // past the buffer: on disk
        EXPECT_EQ(names().size(), 2u);                           // the old file and the temporary
        EXPECT_EQ(read_file(dir / "run.gif"), "the old animation");
    }
    EXPECT_EQ(names(), (std::set<std::string>{"run.gif"}));
    EXPECT_EQ(read_file(dir / "run.gif"), "the old animation");

    platform::GrowingFile file;
    ASSERT_EQ(file.open((dir / "run.gif").string()), "");
    file.append("new ");
    file.append("animation");
    EXPECT_EQ(file.commit(), "");
    EXPECT_EQ(read_file(dir / "run.gif"), "new animation");
    EXPECT_EQ(names(), (std::set<std::string>{"run.gif"}));
}

// A temporary's name is taken only by creating it: names that exist already
// are another writer's, and a writer that finds every name it may try taken,
// or cannot create its file at all, refuses and removes none of them.
TEST_F(OutputFileTest, AGrowingFileRemovesOnlyTheTemporaryItCreated) {
    // The temporary's name is .NAME.PID.COUNTER.ATTEMPT.tmp; the next open
    // takes the next counter and tries attempts 0 to 99.
    const std::string prefix = ".run.gif." + std::to_string(::getpid()) + ".";
    unsigned counter = 0;
    {
        platform::GrowingFile first;
        ASSERT_EQ(first.open((dir / "run.gif").string()), "");
        const std::set<std::string> open = names();
        ASSERT_EQ(open.size(), 1u);
        const std::string temporary = *open.begin();
        ASSERT_EQ(temporary.rfind(prefix, 0), 0u) << temporary;
        counter = static_cast<unsigned>(std::stoul(temporary.substr(prefix.size())));
    }
    std::set<std::string> others;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = prefix + std::to_string(counter + 1) + "." + std::to_string(attempt) + ".tmp";
        put_file(dir / name, "another writer's");
        others.insert(name);
    }
    platform::GrowingFile file;
    const std::string why = file.open((dir / "run.gif").string());
    EXPECT_NE(why.find("cannot create a file"), std::string::npos) << why;
    EXPECT_FALSE(file.is_open());
    EXPECT_EQ(names(), others);

    // A file that cannot be created for another reason (no descriptor left)
    // leaves the name it tried alone too.
    const int lowest = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(lowest, 0);
    ::close(lowest);
    const std::string next = prefix + std::to_string(counter + 2) + ".0.tmp";
    put_file(dir / next, "another writer's");
    others.insert(next);
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    struct rlimit few = saved;
    few.rlim_cur = static_cast<rlim_t>(lowest) + 1;  // the folder's descriptor, and no more
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &few), 0);
    const std::string no_descriptor = file.open((dir / "run.gif").string());
    ::setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_NE(no_descriptor.find("cannot create a file"), std::string::npos) << no_descriptor;
    EXPECT_EQ(names(), others);
    for (const std::string& name : others) EXPECT_EQ(read_file(dir / name), "another writer's") << name;
}

// The temporary name is longer than the name: a name that fits the folder
// but whose temporary would not is refused beforehand, as the write would
// refuse it.
TEST_F(OutputFileTest, ANameTooLongForItsTemporaryIsToldBeforehand) {
    const std::string fits(200, 'a'), too_long(250, 'b');
    EXPECT_EQ(platform::output_file_problem((dir / fits).string()), "");
    EXPECT_EQ(platform::write_whole_file((dir / fits).string(), "x"), "");
    const std::string why = platform::output_file_problem((dir / too_long).string());
    EXPECT_NE(why.find("too long"), std::string::npos) << why;
    EXPECT_NE(platform::write_whole_file((dir / too_long).string(), "x"), "");
    EXPECT_EQ(names(), (std::set<std::string>{fits}));
}

}  // namespace
