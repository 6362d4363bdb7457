// Runs the steps of one scenario file on a fresh main dialog with the
// recording desktop, and reports each failed check.
#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "Step.h"
#include "TempDirectory.h"

class CBitwrightDlg;
class FreshDialog;

namespace platform {
class RecordingDesktop;
}

namespace drive {

class ScenarioRunner {
public:
    // `fileName` prefixes every line printed to `out`.
    ScenarioRunner(std::string fileName, std::ostream& out);
    ~ScenarioRunner();
    ScenarioRunner(const ScenarioRunner&) = delete;
    ScenarioRunner& operator=(const ScenarioRunner&) = delete;

    void Run(const std::vector<Step>& steps);

    // The same one step at a time, for a caller that checks the dialog
    // between steps: Begin once (false when the run cannot start), then Do.
    bool Begin();
    void Do(const Step& step);
    CBitwrightDlg& Dialog();
    platform::RecordingDesktop& Desktop();
    // The private folder that $TMP stands for.
    const std::u16string& TempPath() const { return tmpPath_; }

    int Passed() const { return passed_; }
    int Failed() const { return failed_; }
    // A set-up word could not be carried out (a file not written, an
    // unknown code page, ...): the run is not to be trusted.
    bool HadError() const { return hadError_; }

private:
    void StartDialog();
    void SetUp(const Step& step);
    void Act(const Step& step);
    void Check(const Step& step);
    void Dump(const Step& step);

    void Report(const Step& step, bool ok, const std::string& expected, const std::string& got);
    void Error(const Step& step, const std::string& why);
    std::u16string Expand(const std::u16string& path) const;
    std::string ControlName(int id) const;
    std::string CellSymbols() const;
    std::string WindowState() const;
    std::string BalloonsShown() const;
    std::string MessageBoxesShown() const;
    std::string ModalsShown() const;

    std::string fileName_;
    std::ostream& out_;
    TempDirectory tmp_;
    std::u16string tmpPath_;
    // Files written with `file`: the only ones `rmfile` may delete.
    std::set<std::filesystem::path> createdFiles_;
    std::unique_ptr<FreshDialog> fresh_;
    int passed_ = 0;
    int failed_ = 0;
    bool hadError_ = false;
};

}  // namespace drive
