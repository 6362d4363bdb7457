// The program's command line: --code-page N, --help and --version.
#pragma once

#include <QStringList>
#include <optional>

struct CommandLine {
    // The ANSI code page to run with instead of the locale's.
    std::optional<unsigned> codePage;
};

// Reads the arguments after the application object took out its own.
// --help and --version print their text and end the program with status 0;
// an argument it cannot use is reported on standard error and ends the
// program with status 2, before any window opens.
CommandLine ReadCommandLine(const QStringList& arguments);
