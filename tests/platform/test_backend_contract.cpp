// The backend contract's table (tests/programs/backend_contract.tsv) against
// the script backend; window_test.sh plays the same table on the window.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "backends/script/script_backend.h"
#include "support/fresh_core.h"
#include "platform/mouse_driver.h"
#include "support/backend_probe.h"

namespace {

std::vector<std::string> split(const std::string& s, char by) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string part; std::getline(in, part, by);) out.push_back(part);
    return out;
}

TEST(BackendContract, ScriptBackendAnswersEveryRow) {
    fresh_core();
    script_backend::set_finish_handler([] {});  // a used-up script idles on
    std::ifstream table(HULLDEMO_SOURCE_DIR "/tests/programs/backend_contract.tsv");
    ASSERT_TRUE(table) << "no contract table";
    mouse_call(0);
    int rows = 0;
    for (std::string line; std::getline(table, line);) {
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> cells = split(line, '\t');
        ASSERT_EQ(cells.size(), 3u) << line;
        // The actions, then 50 ms for the probe's polling to run out.
        std::string script;
        if (cells[0] != "-")
            for (const std::string& action : split(cells[0], ';')) script += action + "\n";
        script += "wait 50\n";
        script_backend::load(script);
        const std::string reply = probe_answer(cells[1], mouse_driver::pointer_shown);
        EXPECT_TRUE(probe_reply_meets(reply, cells[2])) << cells[0] << " / " << cells[1] << " -> " << reply;
        ++rows;
    }
    EXPECT_GT(rows, 0) << "the table has no rows";
    fresh_core();
}

}  // namespace
