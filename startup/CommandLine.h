#pragma once

// The program's own options, answered as GNU programs answer them, before Qt
// starts and so before any display is opened: --help prints the usage and
// --version the name and version, each on stdout, and the program ends.
// Everything else on the command line is left to Qt, which takes its own
// options (-platform, -style ...) and ignores the rest. A value that follows
// one of Qt's options is that option's, never an option of ours, and "--"
// ends the options.

enum class TProgramOption { None, Help, Version };

// The first of the program's own options on the command line.
TProgramOption ProgramOptionAsked(int argc, const char* const* argv);

// Prints what `option` (Help or Version) asks for on stdout and returns the
// exit status: 0, or 1 where the text could not be written.
int AnswerProgramOption(TProgramOption option);
