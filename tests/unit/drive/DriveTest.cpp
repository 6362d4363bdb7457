/*
 * Tests RunScenarioFiles by writing scenario files into a folder of the test's own, running them
 * and capturing what they print. Each message is prefixed with "path:line:", and the run ends with
 * an "N passed, M failed" summary. The exit code is kAllHeld, kCheckFailed or kBadFile. A parse
 * error stops its file before any line runs, a bad file outranks failed checks, and the other
 * files still run. Errors found while running, such as an unknown code page or a refused rmfile,
 * are reported while the later lines go on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Drive.h"

namespace drive {
namespace {

namespace fs = std::filesystem;

// Scenario files written for one test, in a folder of its own.
class DriveTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // The folder name joins the test name and the random seed. The remove_all call first
        // clears whatever an earlier run left there.
        dir_ = fs::temp_directory_path() / (std::string("drive_tests-") + info->name() + "-" +
                                            std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Write(const std::string& name, const std::string& text) {
        const fs::path p = dir_ / name;
        // Binary mode writes the text byte for byte, with no newline translation. The returned
        // path is the prefix that the messages carry.
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }

    int Run(const std::vector<std::string>& files) {
        std::ostringstream out;
        const int code = RunScenarioFiles(files, out);
        output_ = out.str();
        return code;
    }

    // getline drops the newline, so the final "\n" adds no empty line.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream in(output_);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }

    std::string LastLine() const {
        const auto lines = Lines();
        return lines.empty() ? "" : lines.back();
    }

    fs::path dir_;
    std::string output_;
};

TEST_F(DriveTest, AllChecksHoldExitsZero) {
    // All four checks match the state of a fresh start, so nothing needs to run first.
    const auto f = Write("ok.scn", "expect-focus 1032\nexpect-sel 1032 3 3\nexpect 1032 \"0x0\"\nexpect-cells \"\"\n");
    EXPECT_EQ(Run({f}), kAllHeld);
    EXPECT_EQ(output_, "4 passed, 0 failed\n");
}

TEST_F(DriveTest, FailedCheckPrintsExpectedAndGotAndGoesOn) {
    const auto f = Write("fail.scn",
                         "# start\n"
                         "expect 1033 \"5\"\n"
                         "expect-sel 1032 0 0\n"
                         "expect-focus bit3\n"
                         "expect-check 1164 0\n"
                         "expect-cells \"1\"\n"
                         "expect-window expanded\n"
                         "expect 1033 \"0\"\n");
    EXPECT_EQ(Run({f}), kCheckFailed);
    const std::vector<std::string> expected = {
        f + ":2: expected 1033 \"5\" got \"0\"",
        f + ":3: expected 1032 sel 0 0 got sel 3 3",
        f + ":4: expected focus bit3 got focus 1032",
        f + ":5: expected 1164 check 0 got check 1",
        f + ":6: expected cells \".... .... .... .... .... .... .... .... .... .... .... .... .... .... .... ...1\" "
            "got cells \".... .... .... .... .... .... .... .... .... .... .... .... .... .... .... ....\"",
        f + ":7: expected window expanded got window collapsed",
        "1 passed, 6 failed",
    };
    EXPECT_EQ(Lines(), expected);
}

TEST_F(DriveTest, ParseErrorStopsTheFileBeforeItRuns) {
    // The check on line 1 would fail if the file ran.
    const auto f = Write("bad.scn", "expect 1033 \"5\"\nclick 1032\ntype \"\\q\"\nfrob\n");
    // The parser reports both bad lines, 3 and 4, so it goes on after the first error. The summary
    // is zero because nothing ran.
    EXPECT_EQ(Run({f}), kBadFile);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u) << output_;
    // rfind at position 0 only checks that the line starts with this text; what follows may vary.
    EXPECT_EQ(lines[0].rfind(f + ":3: unknown escape \\q", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], f + ":4: unknown word \"frob\"");
    EXPECT_EQ(lines[2], "0 passed, 0 failed");
}

TEST_F(DriveTest, BadFileOutranksFailedChecksAndOtherFilesStillRun) {
    const auto bad = Write("bad.scn", "click\n");
    const auto failing = Write("failing.scn", "expect 1033 \"1\"\nexpect 1033 \"0\"\n");
    const auto missing = (dir_ / "missing.scn").string();
    const auto folder = dir_.string();
    EXPECT_EQ(Run({bad, failing, missing, folder}), kBadFile);
    EXPECT_NE(output_.find(folder + ":0: cannot read the file: it is a directory"), std::string::npos) << output_;
    EXPECT_NE(output_.find(bad + ":1: missing ID"), std::string::npos) << output_;
    EXPECT_NE(output_.find(failing + ":1: expected 1033 \"1\" got \"0\""), std::string::npos) << output_;
    EXPECT_NE(output_.find(missing + ":0: cannot read the file"), std::string::npos) << output_;
    EXPECT_EQ(LastLine(), "1 passed, 1 failed");
}

TEST_F(DriveTest, NoFileIsAUsageError) {
    EXPECT_EQ(Run({}), kBadFile);
    EXPECT_EQ(LastLine(), "0 passed, 0 failed");
}

TEST_F(DriveTest, GotTextsAreQuotedAsTheFormatWritesThem) {
    const auto f = Write("quote.scn", "click 1038\nclick 1146\npaste \"a\\\"b\\\\c\\td\"\nexpect 1146 \"x\"\n");
    EXPECT_EQ(Run({f}), kCheckFailed);
    EXPECT_EQ(Lines().at(0), f + ":4: expected 1146 \"x\" got \"a\\\"b\\\\c\\td\"");
}

TEST_F(DriveTest, EachActionForgetsWhatEarlierActionsShowed) {
    // A decimal above the 64-bit maximum is refused with a balloon; the next
    // key sees none.
    const auto f = Write("balloon.scn",
                         "select 1033 0 -1\n"
                         "type \"18446744073709551616\"\n"
                         "expect-balloon 1033 \"十进制不能超过64bit最大值！\"\n"
                         "expect-no-messagebox\n"
                         "expect-balloon 1032 \"十进制不能超过64bit最大值！\"\n"
                         "key Left\n"
                         "expect-no-balloon\n");
    EXPECT_EQ(Run({f}), kCheckFailed);
    const std::vector<std::string> expected = {
        f + ":5: expected balloon 1032 \"十进制不能超过64bit最大值！\" "
            "got balloon 1033 \"十进制不能超过64bit最大值！\"",
        "3 passed, 1 failed",
    };
    EXPECT_EQ(Lines(), expected);
}

TEST_F(DriveTest, RestartGivesAFreshDialogAndDesktop) {
    const auto f = Write("restart.scn",
                         "clipboard busy\n"
                         "click bit5\n"
                         "type \"1\"\n"
                         "restart\n"
                         "expect-cells \"\"\n"
                         "expect-focus 1032\n"
                         "expect-sel 1032 3 3\n"
                         "expect-clipboard \"(untouched)\"\n"
                         "expect-calculator 0\n");
    // Each expectation after restart matches a fresh start, which undoes the clipboard state, the
    // click and the typed text set before it.
    EXPECT_EQ(Run({f}), kAllHeld) << output_;
}

TEST_F(DriveTest, FilesLiveInAPrivateTmpThatOnlyCreatedFilesLeave) {
    const auto ok = Write("files.scn",
                          "file \"$TMP/a.bin\" \"\\u00ff\\u0000x\"\n"
                          "file \"$TMP/a.bin\" \"123456789\"\n"
                          "rmfile \"$TMP/a.bin\"\n");
    // The second file line overwrites the first. rmfile accepts a path that file created.
    EXPECT_EQ(Run({ok}), kAllHeld) << output_;

    // The file lies in the test folder, outside $TMP, and was never made by file.
    const auto victim = Write("keep.txt", "precious");
    // Forward slashes: a backslash in a quoted text starts an escape.
    const std::string victimName = fs::path(victim).generic_string();
    const auto bad =
        Write("rm.scn", "rmfile \"" + victimName + "\"\nfile \"$TMP/no/such/dir/x\" \"\"\nexpect 1033 \"0\"\n");
    EXPECT_EQ(Run({bad}), kBadFile);
    EXPECT_TRUE(fs::exists(victim));
    EXPECT_NE(output_.find(bad + ":1: \"" + victimName + "\" was not created with file"), std::string::npos) << output_;
    EXPECT_NE(output_.find(bad + ":2: cannot write the file"), std::string::npos) << output_;
    EXPECT_EQ(LastLine(), "1 passed, 0 failed");
}

TEST_F(DriveTest, UnknownCodePageIsAnError) {
    const auto f = Write("cp.scn", "codepage 936\ncodepage 4242\nexpect 1033 \"0\"\n");
    EXPECT_EQ(Run({f}), kBadFile);
    // Code page 936 is accepted. The error for 4242 is reported at its line, and the later check
    // still runs.
    EXPECT_EQ(Lines().at(0), f + ":2: unknown code page 4242");
    EXPECT_EQ(LastLine(), "1 passed, 0 failed");
}

TEST_F(DriveTest, DumpIsNotACheck) {
    const auto f = Write("dump.scn", "dump\n");
    EXPECT_EQ(Run({f}), kAllHeld);
    // dump prints the focus, window state and each field with its text, selection or check, but
    // adds nothing to the summary.
    EXPECT_NE(output_.find(f + ":1: dump: focus 1032, window collapsed"), std::string::npos) << output_;
    EXPECT_NE(output_.find("\n  1032 \"0x0\" sel 3 3\n"), std::string::npos);
    EXPECT_NE(output_.find("\n  1031 bit0 \"\" sel 0 0\n"), std::string::npos);
    EXPECT_NE(output_.find("\n  1164 \"小端\" check 1\n"), std::string::npos);
    EXPECT_EQ(LastLine(), "0 passed, 0 failed");
}

}  // namespace
}  // namespace drive
