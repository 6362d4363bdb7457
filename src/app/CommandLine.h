// The program's command line: --code-page N, --lang zh|en, --help and
// --version.
#pragma once

#include <QStringList>
#include <optional>

#include "qt/desktop/Translation.h"

struct CommandLine {
    // The ANSI code page to run with instead of the chosen or the locale's.
    std::optional<unsigned> codePage;
    // The window's language, when chosen on the command line.
    std::optional<qtfront::UiLanguage> language;
    // Not in the help: report when the window is first painted, then end
    // (the start-up benchmark's measurement).
    bool exitWhenShown = false;
};

// The language --lang asks for, read ahead of everything else so that the
// help and the messages about the other arguments are in it already.
// Nothing when --lang is not given or its value is not a language (reading
// the whole line then refuses it).
std::optional<qtfront::UiLanguage> LanguageArgument(const QStringList& arguments);

// Reads the arguments after the application object took out its own.
// --help and --version print their text and end the program with status 0;
// an argument it cannot use is reported on standard error and ends the
// program with status 2, before any window opens.
CommandLine ReadCommandLine(const QStringList& arguments);
