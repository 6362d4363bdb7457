// The program's command line on Windows: --code-page N, --lang zh|en,
// --help and --version, read as the Linux program reads its own, with the
// same texts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "win32/NativeTranslation.h"

namespace winapp {

struct CommandLine {
    enum class Outcome {
        Run,      // open the window
        Help,     // print `text` on standard output and end with `status`
        Version,  // the same
        Refused,  // print `text` on standard error and end with `status`
    };
    Outcome outcome = Outcome::Run;
    int status = 0;
    std::u16string text;  // lines ended by "\n"
    // The ANSI code page to run with instead of the chosen or the system's.
    std::optional<unsigned> codePage;
    // The window's language, when chosen on the command line.
    std::optional<win32::UiLanguage> language;
    // Not in the help: report when the window is first painted, then end
    // (the start-up benchmark's measurement).
    bool exitWhenShown = false;
};

// The process's arguments after the program's name, as the system splits
// its command line.
std::vector<std::u16string> ProcessArguments();

// The language --lang asks for, read ahead of everything else so that the
// help and the messages about the other arguments are in it already.
// Nothing when --lang is not given or its value is not a language (reading
// the whole line then refuses it).
std::optional<win32::UiLanguage> LanguageArgument(const std::vector<std::u16string>& arguments);

// Reads the arguments (after the program's name), its texts in the current
// language. Help and version end with status 0, an argument it cannot use
// with status 2.
CommandLine ReadCommandLine(const std::vector<std::u16string>& arguments);

}  // namespace winapp
