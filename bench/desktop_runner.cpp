// Measures Morvisk and the floor from outside, as processes on a desktop.
// scripts/bench.sh runs it inside tests/desktop/with-desktop.sh.
//
// Every measurement runs at least its given number of rounds and then, up to
// --max-rounds M (default three times as many), more rounds until the
// quartiles of each of its ratios lie both above or both below 1.00. Each
// ratio line ends with the rounds run and whether its quartiles are apart
// from 1.00 ("apart") or not ("overlap").
//
//   bench_desktop_runner startup [--runs N] [--max-rounds M] MORVISK FLOOR
//     Both programs must carry the paint probe (paintprobe.cpp). After one
//     warm-up start of each, runs N rounds (default 40); each round starts
//     both, one after the other, swapping which goes first every round. The
//     machine's speed drifts between rounds far more than within one, so
//     the ratios are taken per round: Morvisk's time to its first frame over
//     the floor's in the same round, and the same for the peak resident
//     memory at that moment. Prints their median and quartiles, the medians
//     of each program, and the median time of each phase of the start-up:
//       startup_ratio MEDIAN Q1 Q3 ROUNDS apart|overlap
//       peak_rss_ratio MEDIAN Q1 Q3 ROUNDS apart|overlap
//       startup_ms MORVISK_MS FLOOR_MS
//       peak_rss_kb MORVISK_KB FLOOR_KB
//       phase_ms exec|app|windows|expose|paint MORVISK_MS FLOOR_MS
//     The phases end, in order: when the program's code first runs (exec),
//     inside the application object's constructor (app), when the event loop
//     first runs with the windows created (windows), at the first expose of a
//     window (expose), and once the first frame is painted (paint).
//   bench_desktop_runner idle [--rounds N] [--seconds S] [--settle S] MORVISK FLOOR
//     N rounds (default 10), each starting both programs alone one after the
//     other, which goes first swapping every round: each is left --settle
//     seconds to show its window, then the CPU time it uses over S seconds
//     (default 60) of nothing is measured. One at a time: only the active
//     window blinks its cursor, so two side by side would not idle alike.
//     Prints the median and quartiles of
//     the per-round ratios and each program's median, of the time on the CPU
//     from the threads' schedstat (user+sys from /proc/PID/stat counts in
//     10 ms steps, too coarse for a few seconds):
//       idle_oncpu_ratio MEDIAN Q1 Q3 ROUNDS apart|overlap
//       idle_oncpu_ms MORVISK FLOOR
//   bench_desktop_runner keys [--rounds N] [--presses K] [--lengths L,...] MORVISK FLOOR
//     Real key presses through the X server (XTest), as a user types. For
//     each length L (default 5,50,500,5000,32767) and round, both programs
//     are started, alternately first, with the probe's text field filled to
//     L - 1 letters; then K times (default 10) the letter "я" is pressed and
//     released, and the time from the press to the painted frame noted, and
//     Backspace takes it away again, untimed. Prints, per length, the median
//     and quartiles of the per-round ratios of the two programs' median
//     times, and each program's median in microseconds:
//       keys_ratio L MEDIAN Q1 Q3 ROUNDS apart|overlap
//       keys_us L MORVISK FLOOR
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace {

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "bench_desktop_runner: %s\n", message.c_str());
    std::exit(1);
}

long long MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

// The value below which the fraction `q` of the values lies, interpolated
// between the two nearest.
double Quantile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    const double at = q * static_cast<double>(values.size() - 1);
    const std::size_t below = static_cast<std::size_t>(at);
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (at - static_cast<double>(below)) * (values[above] - values[below]);
}

double Median(const std::vector<double>& values) {
    return Quantile(values, 0.5);
}

// A child process whose stdout goes to a pipe (or nowhere), with the extra
// environment entries given.
struct TChild {
    pid_t Pid = -1;
    int Output = -1;
};

TChild Spawn(const std::string& program, bool captureOutput,
             const std::vector<std::string>& extraEnvironment) {
    std::vector<std::string> environment(extraEnvironment);
    for (char** entry = environ; *entry; ++entry)
        environment.emplace_back(*entry);
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string argv0 = program;
    char* argv[] = {argv0.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int pipeEnds[2] = {-1, -1};
    if (captureOutput) {
        if (pipe2(pipeEnds, O_CLOEXEC) != 0)
            Fail("pipe: " + std::string(std::strerror(errno)));
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    TChild child;
    const int error =
        posix_spawn(&child.Pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        Fail("cannot start " + program + ": " + std::strerror(error));
    if (captureOutput) {
        close(pipeEnds[1]);
        child.Output = pipeEnds[0];
    }
    return child;
}

// Waits up to `timeout` for the child to end; kills it if it does not.
void Reap(TChild& child, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (waitpid(child.Pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child.Pid, SIGKILL);
            waitpid(child.Pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (child.Output >= 0)
        close(child.Output);
    child = {};
}

// Reads the child's stdout until the probe's line, or gives up after 30 s.
std::optional<std::string> ProbeLine(const TChild& child) {
    std::string seen;
    const long long deadline = MonotonicNs() + 30'000'000'000LL;
    while (MonotonicNs() < deadline) {
        if (const auto at = seen.find("paintprobe "); at != std::string::npos) {
            if (const auto end = seen.find('\n', at); end != std::string::npos)
                return seen.substr(at, end - at);
        }
        pollfd ready{child.Output, POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0)
            continue;
        char buffer[4096];
        const ssize_t got = read(child.Output, buffer, sizeof buffer);
        if (got <= 0)
            return std::nullopt; // ended without painting
        seen.append(buffer, static_cast<std::size_t>(got));
    }
    return std::nullopt;
}

long long Field(const std::string& line, const std::string& key) {
    const auto at = line.find(key + "=");
    if (at == std::string::npos)
        Fail("no " + key + " in the probe's line: " + line);
    return std::stoll(line.substr(at + key.size() + 1));
}

// The phases of a start-up, each ending at a moment the probe notes.
constexpr int PhaseCount = 5;
const char* const PhaseNames[PhaseCount] = {"exec", "app", "windows", "expose", "paint"};
const char* const PhaseKeys[PhaseCount] = {"exec_ns", "app_ns", "created_ns", "exposed_ns",
                                           "painted_ns"};

struct TStart {
    double Ms = 0;
    double PeakKb = 0;
    double PhaseMs[PhaseCount] = {};
};

TStart MeasureStart(const std::string& program) {
    const long long spawnedNs = MonotonicNs();
    TChild child = Spawn(program, true, {"MORVISK_BENCH_QUIT=1"});
    const std::optional<std::string> line = ProbeLine(child);
    Reap(child, std::chrono::seconds(10));
    if (!line)
        Fail(program + " showed no painted window (is the paint probe linked in?)");
    TStart start;
    long long phaseStart = spawnedNs;
    for (int phase = 0; phase < PhaseCount; ++phase) {
        const long long end = Field(*line, PhaseKeys[phase]);
        start.PhaseMs[phase] = static_cast<double>(end - phaseStart) / 1e6;
        phaseStart = end;
    }
    start.Ms = static_cast<double>(Field(*line, "painted_ns") - spawnedNs) / 1e6;
    start.PeakKb = static_cast<double>(Field(*line, "vmhwm_kb"));
    return start;
}

// Whether the middle half of the ratios lies wholly above or below 1.00.
bool Apart(const std::vector<double>& ratios) {
    return Quantile(ratios, 0.25) > 1.0 || Quantile(ratios, 0.75) < 1.0;
}

// Whether to run another round: always up to `rounds`, then while some of
// the ratios' quartiles still straddle 1.00, up to `maxRounds`.
bool AnotherRound(int done, int rounds, int maxRounds,
                  std::initializer_list<const std::vector<double>*> ratios) {
    if (done < rounds)
        return true;
    if (done >= maxRounds)
        return false;
    return std::any_of(ratios.begin(), ratios.end(),
                       [](const std::vector<double>* r) { return !Apart(*r); });
}

void PrintSpread(const char* key, const std::vector<double>& ratios) {
    std::printf("%s %.3f %.3f %.3f %zu %s\n", key, Median(ratios), Quantile(ratios, 0.25),
                Quantile(ratios, 0.75), ratios.size(), Apart(ratios) ? "apart" : "overlap");
}

int Startup(int runs, int maxRuns, const std::string& morvisk, const std::string& floor) {
    // Warm the page cache and the font cache before anything counts.
    MeasureStart(morvisk);
    MeasureStart(floor);
    std::vector<TStart> starts[2];
    std::vector<double> timeRatios, peakRatios;
    const std::string programs[2] = {morvisk, floor};
    for (int round = 0; AnotherRound(round, runs, maxRuns, {&timeRatios, &peakRatios}); ++round) {
        TStart inRound[2];
        for (int i = 0; i < 2; ++i) {
            const int which = round % 2 == 0 ? i : 1 - i;
            inRound[which] = MeasureStart(programs[which]);
            starts[which].push_back(inRound[which]);
            std::fprintf(stderr, "  %-8s round %2d: %6.1f ms, %6.0f kB\n",
                         which == 0 ? "Morvisk" : "floor", round + 1, inRound[which].Ms,
                         inRound[which].PeakKb);
            // Lets the window manager forget the window that just closed.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        timeRatios.push_back(inRound[0].Ms / inRound[1].Ms);
        peakRatios.push_back(inRound[0].PeakKb / inRound[1].PeakKb);
    }
    const auto median = [&](int which, auto field) {
        std::vector<double> values;
        for (const TStart& start : starts[which])
            values.push_back(field(start));
        return Median(values);
    };
    PrintSpread("startup_ratio", timeRatios);
    PrintSpread("peak_rss_ratio", peakRatios);
    const auto ms = [](const TStart& start) { return start.Ms; };
    const auto peak = [](const TStart& start) { return start.PeakKb; };
    std::printf("startup_ms %.1f %.1f\n", median(0, ms), median(1, ms));
    std::printf("peak_rss_kb %.0f %.0f\n", median(0, peak), median(1, peak));
    for (int phase = 0; phase < PhaseCount; ++phase) {
        const auto phaseMs = [phase](const TStart& start) { return start.PhaseMs[phase]; };
        std::printf("phase_ms %s %.2f %.2f\n", PhaseNames[phase], median(0, phaseMs),
                    median(1, phaseMs));
    }
    return 0;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

struct TCpu {
    double StatMs = 0;  // utime + stime of the whole process
    double OnCpuMs = 0; // sum over its threads of the time they ran
};

TCpu CpuOf(pid_t pid) {
    const std::filesystem::path proc = "/proc/" + std::to_string(pid);
    const std::string stat = ReadFile(proc / "stat");
    const std::size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos)
        Fail("cannot read " + (proc / "stat").string());
    // Fields 14 and 15 (utime, stime); the text after the name starts at field 3.
    std::istringstream fields(stat.substr(nameEnd + 1));
    std::string skipped;
    for (int field = 3; field < 14; ++field)
        fields >> skipped;
    double utime = 0, stime = 0;
    fields >> utime >> stime;
    TCpu cpu;
    cpu.StatMs = (utime + stime) * 1e3 / static_cast<double>(sysconf(_SC_CLK_TCK));
    for (const auto& task : std::filesystem::directory_iterator(proc / "task")) {
        std::istringstream schedstat(ReadFile(task.path() / "schedstat"));
        double ns = 0;
        schedstat >> ns;
        cpu.OnCpuMs += ns / 1e6;
    }
    return cpu;
}

TCpu MeasureIdle(const std::string& program, double seconds, double settle) {
    TChild child = Spawn(program, false, {});
    std::this_thread::sleep_for(std::chrono::duration<double>(settle));
    int status = 0;
    if (waitpid(child.Pid, &status, WNOHANG) != 0)
        Fail(program + " ended before the idle measurement");
    const TCpu before = CpuOf(child.Pid);
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const TCpu after = CpuOf(child.Pid);
    kill(child.Pid, SIGTERM);
    Reap(child, std::chrono::seconds(5));
    return {after.StatMs - before.StatMs, after.OnCpuMs - before.OnCpuMs};
}

int Idle(int rounds, int maxRounds, double seconds, double settle, const std::string& morvisk,
         const std::string& floor) {
    const std::string programs[2] = {morvisk, floor};
    std::vector<double> onCpu[2], ratios;
    for (int round = 0; AnotherRound(round, rounds, maxRounds, {&ratios}); ++round) {
        double inRound[2] = {};
        for (int i = 0; i < 2; ++i) {
            const int which = round % 2 == 0 ? i : 1 - i;
            const TCpu cpu = MeasureIdle(programs[which], seconds, settle);
            inRound[which] = cpu.OnCpuMs;
            onCpu[which].push_back(cpu.OnCpuMs);
            std::fprintf(stderr, "  %-8s idle round %2d: %.1f ms on the CPU, %.0f ms user+sys\n",
                         which == 0 ? "Morvisk" : "floor", round + 1, cpu.OnCpuMs, cpu.StatMs);
        }
        ratios.push_back(inRound[0] / inRound[1]);
    }
    PrintSpread("idle_oncpu_ratio", ratios);
    std::printf("idle_oncpu_ms %.2f %.2f\n", Median(onCpu[0]), Median(onCpu[1]));
    return 0;
}

// Reads a child's output line by line.
class TLineReader {
public:
    explicit TLineReader(int fd) : FFd(fd) {}

    // The next line that starts with `prefix`, or nothing once the child
    // ends or `timeout` passes.
    std::optional<std::string> Next(const std::string& prefix, std::chrono::milliseconds timeout) {
        const long long deadline = MonotonicNs() + std::chrono::nanoseconds(timeout).count();
        for (;;) {
            std::size_t end;
            while ((end = FSeen.find('\n')) != std::string::npos) {
                std::string line = FSeen.substr(0, end);
                FSeen.erase(0, end + 1);
                if (line.rfind(prefix, 0) == 0)
                    return line;
            }
            const long long left = deadline - MonotonicNs();
            if (left <= 0)
                return std::nullopt;
            pollfd ready{FFd, POLLIN, 0};
            if (poll(&ready, 1, static_cast<int>(left / 1'000'000) + 1) <= 0)
                continue;
            char buffer[4096];
            const ssize_t got = read(FFd, buffer, sizeof buffer);
            if (got <= 0)
                return std::nullopt;
            FSeen.append(buffer, static_cast<std::size_t>(got));
        }
    }

private:
    int FFd;
    std::string FSeen;
};

// Presses keys through the X server, as a keyboard would.
class TKeyboard {
public:
    TKeyboard() : FDisplay(XOpenDisplay(nullptr)) {
        if (!FDisplay)
            Fail("cannot open the X display");
        int event, error, major, minor;
        if (!XTestQueryExtension(FDisplay, &event, &error, &major, &minor))
            Fail("the X server has no XTest");
        FBackspace = XKeysymToKeycode(FDisplay, XK_BackSpace);
        FLetter = SpareKeycode();
        KeySym ya = XK_Cyrillic_ya;
        XChangeKeyboardMapping(FDisplay, FLetter, 1, &ya, 1);
        XSync(FDisplay, False);
    }
    ~TKeyboard() {
        KeySym none = NoSymbol;
        XChangeKeyboardMapping(FDisplay, FLetter, 1, &none, 1);
        XCloseDisplay(FDisplay);
    }
    TKeyboard(const TKeyboard&) = delete;
    TKeyboard& operator=(const TKeyboard&) = delete;

    void PressLetter() { Press(FLetter); }
    void PressBackspace() { Press(FBackspace); }

private:
    void Press(KeyCode code) {
        XTestFakeKeyEvent(FDisplay, code, True, CurrentTime);
        XTestFakeKeyEvent(FDisplay, code, False, CurrentTime);
        XFlush(FDisplay);
    }

    // A keycode the keyboard map leaves without any symbol.
    KeyCode SpareKeycode() {
        int low = 0, high = 0, perCode = 0;
        XDisplayKeycodes(FDisplay, &low, &high);
        KeySym* map =
            XGetKeyboardMapping(FDisplay, static_cast<KeyCode>(low), high - low + 1, &perCode);
        KeyCode spare = 0;
        for (int code = high; code >= low && !spare; --code) {
            const KeySym* syms = map + (code - low) * perCode;
            if (std::all_of(syms, syms + perCode, [](KeySym s) { return s == NoSymbol; }))
                spare = static_cast<KeyCode>(code);
        }
        XFree(map);
        if (!spare)
            Fail("no spare keycode for the letter");
        return spare;
    }

    Display* FDisplay;
    KeyCode FBackspace = 0;
    KeyCode FLetter = 0;
};

// The median time from a key press to the painted frame, over `presses`
// letters typed at the end of a field of `length - 1` letters.
double MeasureKeys(TKeyboard& keyboard, const std::string& program, int length, int presses) {
    TChild child =
        Spawn(program, true, {"MORVISK_BENCH_TEXT_LENGTH=" + std::to_string(length - 1)});
    TLineReader output(child.Output);
    if (!output.Next("paintprobe ready", std::chrono::seconds(30)))
        Fail(program + " never got ready for keys (is the paint probe linked in?)");
    std::vector<double> us;
    const auto frame = [&](int expectedLength) {
        const std::optional<std::string> line = output.Next("keyprobe ", std::chrono::seconds(10));
        if (!line)
            Fail(program + " painted no frame after a key press");
        if (Field(*line, "text_length") != expectedLength)
            Fail(program + " did not take the key: " + *line);
        return Field(*line, "painted_ns");
    };
    for (int press = 0; press < presses; ++press) {
        const long long pressedNs = MonotonicNs();
        keyboard.PressLetter();
        us.push_back(static_cast<double>(frame(length) - pressedNs) / 1e3);
        keyboard.PressBackspace();
        frame(length - 1);
    }
    kill(child.Pid, SIGTERM);
    Reap(child, std::chrono::seconds(5));
    return Median(us);
}

int Keys(int rounds, int maxRounds, int presses, const std::vector<int>& lengths,
         const std::string& morvisk, const std::string& floor) {
    TKeyboard keyboard;
    const std::string programs[2] = {morvisk, floor};
    for (const int length : lengths) {
        std::vector<double> us[2], ratios;
        for (int round = 0; AnotherRound(round, rounds, maxRounds, {&ratios}); ++round) {
            double inRound[2] = {};
            for (int i = 0; i < 2; ++i) {
                const int which = round % 2 == 0 ? i : 1 - i;
                inRound[which] = MeasureKeys(keyboard, programs[which], length, presses);
                us[which].push_back(inRound[which]);
            }
            std::fprintf(stderr, "  keys to %5d round %2d: Morvisk %8.1f us, floor %8.1f us\n",
                         length, round + 1, inRound[0], inRound[1]);
            ratios.push_back(inRound[0] / inRound[1]);
        }
        const std::string key = "keys_ratio " + std::to_string(length);
        PrintSpread(key.c_str(), ratios);
        std::printf("keys_us %d %.1f %.1f\n", length, Median(us[0]), Median(us[1]));
    }
    return 0;
}

[[noreturn]] void Usage() {
    std::fprintf(stderr,
                 "usage: bench_desktop_runner startup [--runs N] [--max-rounds M] MORVISK FLOOR\n"
                 "       bench_desktop_runner idle [--rounds N] [--max-rounds M] [--seconds S] "
                 "[--settle S] MORVISK FLOOR\n"
                 "       bench_desktop_runner keys [--rounds N] [--max-rounds M] [--presses K] "
                 "[--lengths L,...] MORVISK FLOOR\n");
    std::exit(2);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        Usage();
    const std::string mode = argv[1];
    int runs = 40, rounds = 10, presses = 10, maxRounds = 0;
    double seconds = 60, settle = 2;
    std::vector<int> lengths = {5, 50, 500, 5000, 32767};
    std::vector<std::string> programs;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 < argc && arg == "--runs")
            runs = std::stoi(argv[++i]);
        else if (i + 1 < argc && arg == "--rounds")
            rounds = std::stoi(argv[++i]);
        else if (i + 1 < argc && arg == "--max-rounds")
            maxRounds = std::stoi(argv[++i]);
        else if (i + 1 < argc && arg == "--presses")
            presses = std::stoi(argv[++i]);
        else if (i + 1 < argc && arg == "--lengths") {
            lengths.clear();
            std::istringstream list(argv[++i]);
            for (std::string length; std::getline(list, length, ',');)
                lengths.push_back(std::stoi(length));
        } else if (i + 1 < argc && arg == "--seconds")
            seconds = std::stod(argv[++i]);
        else if (i + 1 < argc && arg == "--settle")
            settle = std::stod(argv[++i]);
        else if (arg.starts_with("--"))
            Usage();
        else
            programs.push_back(arg);
    }
    if (programs.size() != 2 || runs < 1 || rounds < 1 || presses < 1 || seconds <= 0 ||
        settle < 0 || lengths.empty() ||
        std::any_of(lengths.begin(), lengths.end(), [](int l) { return l < 1 || l > 32767; }))
        Usage();
    const int least = mode == "startup" ? runs : rounds;
    const int most = maxRounds > 0 ? std::max(maxRounds, least) : 3 * least;
    if (mode == "startup")
        return Startup(runs, most, programs[0], programs[1]);
    if (mode == "idle")
        return Idle(rounds, most, seconds, settle, programs[0], programs[1]);
    if (mode == "keys")
        return Keys(rounds, most, presses, lengths, programs[0], programs[1]);
    Usage();
}
