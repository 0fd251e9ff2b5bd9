/*
 * Checks the command-line parser by handing it small argument lists through one helper, which
 * supplies the program name, the two option tables and the operand limits. Accepted lines are
 * judged by the values, flags and operands that come back, refused ones by the text of the
 * UsageError thrown. The usage text is built from the same tables.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/command_line.h"

namespace {

// A null second field marks an option that takes no value; otherwise it is the placeholder shown
// in messages and usage.
constexpr platform::Option FLAGS[] = {{"--steps", nullptr, "step"}, {"--help", nullptr, "help"}};
constexpr platform::Option VALUES[] = {{"--out", "DIR", "out"}, {"--points", "FILE", "points"}};
const std::array<std::span<const platform::Option>, 2> TABLES = {std::span(FLAGS), std::span(VALUES)};

platform::CommandLine parse(std::vector<std::string> args, int min_operands = 0, int max_operands = 1) {
    // The pointers lead into args, this call's own copy, so they hold until the parse returns.
    std::vector<char*> argv{const_cast<char*>("prog")};
    for (auto& a : args) argv.push_back(a.data());
    return platform::parse_command_line(static_cast<int>(argv.size()), argv.data(), TABLES, min_operands, max_operands);
}

TEST(CommandLineTest, OptionsFromBothTablesAndOperands) {
    // The first --steps is consumed as --out's value, so only the second sets the flag and neither
    // counts as a repeat.
    auto cl = parse({"--out", "--steps", "--steps", "s.script"});
    EXPECT_EQ(cl.value("--out"), "--steps") << "a value is taken whatever it looks like";
    EXPECT_TRUE(cl.has("--steps"));
    EXPECT_EQ(cl.operands, std::vector<std::string>{"s.script"});

    cl = parse({"--points=a.txt", "--", "--steps"});
    EXPECT_EQ(cl.value("--points"), "a.txt");
    EXPECT_FALSE(cl.has("--steps")) << "after -- everything is an operand";
    EXPECT_EQ(cl.operands, std::vector<std::string>{"--steps"});
    EXPECT_EQ(parse({"-"}).operands, std::vector<std::string>{"-"});
}

TEST(CommandLineTest, RefusedCommandLines) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--fast"}, "unknown option '--fast'"},
        {{"--out"}, "--out needs DIR"},
        {{"--out="}, "--out needs DIR"},
        {{"--steps=1"}, "--steps takes no value"},
        {{"--steps", "--steps"}, "--steps given twice"},
        {{"a", "b"}, "unexpected operand 'b'"},
        {{std::string(5000, 'x'), "y"}, "unexpected operand 'y'"},
        {{"--" + std::string(5000, 'x')}, "..."},
    };
    for (const auto& c : cases) {
        try {
            parse(c.args);
            // Reached only if parse accepted the line; the failure is non-fatal, so later cases
            // still run.
            ADD_FAILURE() << c.message;
        } catch (const platform::UsageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_LT(std::string(e.what()).size(), 100u) << "a long argument is quoted short";
        }
    }
    // The cases above allow zero operands, so a missing one needs its own minimum.
    EXPECT_THROW(parse({}, 1, 1), platform::UsageError);
}

TEST(CommandLineTest, UsageListsEveryOptionOnce) {
    const std::string u = platform::usage_text("prog", TABLES, "SCRIPT", "SCRIPT is a file.\n");
    // Searching backwards from position 0 can match only at the start.
    EXPECT_EQ(u.rfind("usage: prog [OPTIONS] SCRIPT\n", 0), 0u) << u;
    for (const char* name : {"--steps ", "--help ", "--out DIR ", "--points FILE "})
        EXPECT_NE(u.find(name), std::string::npos) << name;
    EXPECT_NE(u.find("SCRIPT is a file."), std::string::npos);
}

}  // namespace
