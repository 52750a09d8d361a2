/*
 * Scans the arguments for the two options the program answers itself, then prints the matching
 * text. The scan only reads argv and reports what it found; the printing goes through C stdio, so
 * neither step needs a Qt application object.
 */
#include "startup/CommandLine.h"

#include <cstdio>
#include <string_view>

namespace {

// Qt's options that take the next argument as their value (Qt's own, its
// widgets' and its X11 platform's), which Qt reads with one dash or two.
constexpr std::string_view QtOptionsWithValue[] = {"platform",
                                                   "platformpluginpath",
                                                   "platformtheme",
                                                   "plugin",
                                                   "qwindowgeometry",
                                                   "geometry",
                                                   "qwindowicon",
                                                   "icon",
                                                   "qwindowtitle",
                                                   "title",
                                                   "session",
                                                   "style",
                                                   "stylesheet",
                                                   "display",
                                                   "name",
                                                   "visual"};

// Compares the whole name once the dashes are off, so "-style" and "--style" both match.
// "-style=fusion" carries its value itself and matches nothing, so the argument after it is still
// examined.
bool TakesValue(std::string_view argument) {
    if (argument.starts_with("--"))
        argument.remove_prefix(2);
    else if (argument.starts_with("-"))
        argument.remove_prefix(1);
    else
        return false;
    for (const std::string_view option : QtOptionsWithValue)
        if (argument == option)
            return true;
    return false;
}

constexpr std::string_view HelpText =
    "Использование: " MORVISK_NAME " [ПАРАМЕТР]...\n"
    "Шуточная программа: будто бы показывает картинки для взрослых.\n"
    "\n"
    "  --help       показать эту справку и выйти\n"
    "  --version    показать версию и выйти\n"
    "\n"
    "Принимаются и параметры Qt, например -platform и -style.\n";

constexpr std::string_view VersionText =
    MORVISK_NAME " " MORVISK_VERSION "\n" // the line help2man reads
                 "Copyright 2026 Morvisk developers\n"
                 "Лицензия MIT (Expat).\n";

} // namespace

TProgramOption ProgramOptionAsked(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--")
            break;
        if (argument == "--help")
            return TProgramOption::Help;
        if (argument == "--version")
            return TProgramOption::Version;
        // Steps over the value as well: in "-title --help" the title matches at i = 1, the scan
        // resumes at 3, and "--help" stays a window title, giving None.
        if (TakesValue(argument))
            ++i;
    }
    return TProgramOption::None;
}

int AnswerProgramOption(TProgramOption option) {
    // Whatever is not Help gets the version text, None included, so callers must rule None out
    // first.
    const std::string_view text = option == TProgramOption::Help ? HelpText : VersionText;
    // stdout may be buffered, so a full count here does not prove the text got out; an error can
    // surface only at the flush, and both results are checked.
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    // A full disk or a closed pipe is a failure to say, as GNU programs say it.
    if (std::fflush(stdout) != 0 || !written) {
        std::fputs(MORVISK_NAME ": не удалось вывести текст\n", stderr);
        return 1;
    }
    return 0;
}
