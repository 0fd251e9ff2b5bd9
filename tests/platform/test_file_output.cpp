// Output files written whole or not at all.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/file_output.h"
#include "temp_folder.h"

namespace {

class FileOutputTest : public TempFolderTest {
protected:
    std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Counts files and subfolders directly in the folder, so a leftover temporary file shows up
    // whatever its name is.
    std::size_t Entries()
    {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
    }
};

TEST_F(FileOutputTest, ReplacesWholeWithANewFilesMode)
{
    const std::string path = dir + "/hull.off";
    ASSERT_EQ(platform::write_file_whole(path, "first\n"), "");
    // The second write goes to a path that already exists, and must replace the old content in
    // full.
    ASSERT_EQ(platform::write_file_whole(path, std::string(100000, 'x')), "");
    EXPECT_EQ(Read(path), std::string(100000, 'x'));
    EXPECT_EQ(Entries(), 1u) << "a temporary file was left";
    struct stat st{};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The mask can be read only by setting it, so it is set to 0 and put back at once. With a mask
    // of 022 the expected mode is 0666 & ~022 = 0644.
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

TEST_F(FileOutputTest, RefusedTargetsLeaveNothingBehind)
{
    const std::string kept = dir + "/kept.off";
    ASSERT_EQ(platform::write_file_whole(kept, "kept\n"), "");
    std::filesystem::create_directory(dir + "/sub");
    // Among them a missing folder, a folder as the target and a file used as a folder. The check
    // beforehand and the write itself must both refuse each one.
    const std::string cases[] = {dir + "/missing/hull.off", dir + "/sub", dir + "/", kept + "/x.off", ""};
    for (const std::string& path : cases) {
        EXPECT_NE(platform::output_file_problem(path), "") << path;
        EXPECT_NE(platform::write_file_whole(path, "new\n"), "") << path;
    }
    EXPECT_EQ(Read(kept), "kept\n");
    // Just kept.off and sub: the refused writes added nothing.
    EXPECT_EQ(Entries(), 2u);
    EXPECT_EQ(platform::output_file_problem(dir + "/new.off"), "");
    EXPECT_EQ(platform::output_file_problem("relative.off"), "");
}

}  // namespace
