#include "simulation/ngspice_session.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <locale.h>
#include <mutex>
#include <ngspice/sharedspice.h>
#include <regex>
#include <sched.h>
#include <thread>
#include <unistd.h>

const char* const ngspiceLibraryFile = PSU_NGSPICE_LIBRARY;

namespace {

// The library's functions that the runs call.
struct Library {
    decltype(&ngSpice_Init) init = nullptr;
    decltype(&ngSpice_Circ) circuit = nullptr;
    decltype(&ngSpice_Command) command = nullptr;
    decltype(&ngGet_Vec_Info) vectorInfo = nullptr;
};

template <typename Function>
void resolve(void* handle, const std::string& file, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(::dlsym(handle, name));
    if (!function)
        throw SimulationError("ngspice's library " + file + " has no function " + name);
}

Library opened(const std::string& file)
{
    // Never closed once found: ngspice keeps its state, and its threads, until the process ends.
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = ::dlerror();
        throw SimulationError("ngspice's library could not be loaded: " +
                              std::string(reason ? reason : file));
    }
    Library library;
    try {
        resolve(handle, file, "ngSpice_Init", library.init);
        resolve(handle, file, "ngSpice_Circ", library.circuit);
        resolve(handle, file, "ngSpice_Command", library.command);
        resolve(handle, file, "ngGet_Vec_Info", library.vectorInfo);
    } catch (const SimulationError&) {
        ::dlclose(handle); // nothing of it has run yet
        throw;
    }
    return library;
}

// Loaded at the first run, not with the program: a run that simulates nothing does not pay for
// binding the library's thousands of symbols.
const Library& library()
{
    static const Library loaded = opened(ngspiceLibraryFile);
    return loaded;
}

// What ngspice's callbacks leave for the run that waits on them.
struct Session {
    std::mutex run;   // one circuit at a time
    std::mutex state; // guards the fields below against ngspice's own thread
    std::condition_variable changed;
    bool initialised = false;
    bool exited = false; // ngspice asked to quit: it cannot be used again in this process
    bool running = false;
    std::vector<std::string> errors;
    std::function<void(double)> progress; // of the run under way
};

Session& session()
{
    static Session instance;
    return instance;
}

int onOutput(char* text, int, void*)
{
    std::string line(text);
    if (line.starts_with("stderr ")) {
        std::lock_guard lock(session().state);
        session().errors.push_back(line.substr(7));
    }
    return 0;
}

// "tran: 45.3%" now and then while the analysis runs.
int onStatus(char* text, int, void*)
{
    const std::string_view status(text);
    const auto colon = status.find(": ");
    if (colon == std::string_view::npos || !status.ends_with('%'))
        return 0;
    double percent = 0;
    const char* first = status.data() + colon + 2;
    while (*first == ' ')
        ++first;
    if (std::from_chars(first, status.data() + status.size() - 1, percent).ec != std::errc())
        return 0;
    std::lock_guard lock(session().state);
    if (session().progress)
        session().progress(std::clamp(percent / 100, 0.0, 1.0));
    return 0;
}

int onExit(int, NG_BOOL, NG_BOOL, int, void*)
{
    std::lock_guard lock(session().state);
    session().exited = true;
    session().running = false;
    session().changed.notify_all();
    return 0;
}

int onBackgroundThread(NG_BOOL notRunning, int, void*)
{
    std::lock_guard lock(session().state);
    session().running = !notRunning;
    session().changed.notify_all();
    return 0;
}

void command(const char* text)
{
    std::string line(text);
    library().command(line.data());
}

// ngspice writes notes and warnings to its error stream too; these words mark a failed analysis.
bool isFailure(const std::string& line)
{
    return line.find("rror") != std::string::npos || line.find("aborted") != std::string::npos ||
           line.find("too small") != std::string::npos;
}

// The failure's line of ngspice's error lines, with the element that it puts the failure on: "Error on
// line 7 or its substitute:" numbers the netlist's lines from 1; "in line bpout" names the element.
std::string failureText(const std::string& line, const std::vector<std::string>& netlist,
                        const ElementMeaning& meaning)
{
    static const std::regex numbered(R"(\bline ([0-9]+)\b)"), named(R"(\bin line ([A-Za-z][A-Za-z0-9_#]*))");
    std::smatch match;
    std::string element;
    if (std::regex_search(line, match, numbered)) {
        const unsigned long number = std::stoul(match[1].str());
        if (number >= 1 && number <= netlist.size())
            element = netlist[number - 1];
    } else if (std::regex_search(line, match, named)) {
        const std::string name = match[1].str();
        for (const std::string& text : netlist)
            if (text.size() > name.size() && text[name.size()] == ' ' &&
                std::equal(name.begin(), name.end(), text.begin(),
                           [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
                element = text;
    }
    if (element.empty())
        return line;
    const std::string name = element.substr(0, element.find(' '));
    const std::string what = meaning ? meaning(name) : std::string();
    return "ngspice did not take element " + name + (what.empty() ? "" : " (" + what + ")") + ", \"" +
           element + "\": " + line;
}

std::string firstError(const std::vector<std::string>& errors, const std::vector<std::string>& netlist,
                       const ElementMeaning& meaning, const char* otherwise)
{
    for (std::size_t i = 0; i < errors.size(); ++i)
        if (isFailure(errors[i])) {
            // "in line NAME" follows on the line after the error itself.
            const bool next = i + 1 < errors.size() && errors[i + 1].starts_with("in line ");
            return failureText(next ? errors[i] + " " + errors[i + 1] : errors[i], netlist, meaning);
        }
    return errors.empty() ? otherwise : errors.front();
}

// ngspice runs its start-up files as it starts: the system's spinit (from SPICE_SCRIPTS, else its own
// library folder), then .spiceinit from the working folder or, when there is none there, from the
// home folder of the user's passwd entry. Each may hold any command, "shell" included, so none of them
// is read: SPICE_SCRIPTS names a path below /dev/null, where no spinit can ever be, and ngspice
// starts in a private folder whose empty .spiceinit ends the search before the home folder. Only the
// starting thread changes its working folder (unshare(CLONE_FS)), so the rest of the process keeps
// its own.
class PrivateFolder {
public:
    PrivateFolder()
    {
        std::error_code error;
        std::string pattern = (std::filesystem::temp_directory_path(error) / "psu-ngspice-XXXXXX").string();
        if (error || !::mkdtemp(pattern.data()))
            throw SimulationError("no private folder for ngspice could be made");
        path_ = pattern;
        const int file =
            ::open((path_ + "/.spiceinit").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (file < 0) {
            ::rmdir(path_.c_str());
            throw SimulationError("no private folder for ngspice could be made");
        }
        ::close(file);
    }
    ~PrivateFolder()
    {
        ::unlink((path_ + "/.spiceinit").c_str());
        ::rmdir(path_.c_str());
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

constexpr const char* noStartupScripts = "/dev/null";

// ngspice reads a netlist's numbers with the C library, in the locale of the thread that reads them:
// where the decimal separator is a comma, "min(1,2*v(out)/12)" would be read as min(1.2*v(out)/12).
// Each thread that hands ngspice a circuit or runs it does so in the C locale, whatever the program's.
locale_t classicNumbers()
{
    static const locale_t classic = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return classic;
}

class InClassicNumbers {
public:
    InClassicNumbers() : before_(::uselocale(classicNumbers())) {}
    ~InClassicNumbers() { ::uselocale(before_); }
    InClassicNumbers(const InClassicNumbers&) = delete;
    InClassicNumbers& operator=(const InClassicNumbers&) = delete;

private:
    locale_t before_;
};

void initialise(Session& s)
{
    if (s.initialised)
        return;
    const Library& ngspice = library(); // before the starting thread, whose exceptions would be lost
    const PrivateFolder folder;
    ::setenv("SPICE_SCRIPTS", noStartupScripts, 1);
    // ngspice takes SIGINT for itself as it starts; the program's own handling comes back after it.
    struct sigaction interrupt {};
    ::sigaction(SIGINT, nullptr, &interrupt);
    int started = -1;
    bool isolated = false;
    std::thread starter([&] {
        isolated = ::unshare(CLONE_FS) == 0 && ::chdir(folder.path().c_str()) == 0;
        if (isolated)
            started = ngspice.init(onOutput, onStatus, onExit, nullptr, nullptr, onBackgroundThread, nullptr);
    });
    starter.join();
    ::sigaction(SIGINT, &interrupt, nullptr);
    if (!isolated)
        throw SimulationError("ngspice could not be started in a private folder");
    if (started != 0)
        throw SimulationError("ngspice could not be started");
    s.initialised = true;
    command("set norefvalue"); // no progress on the terminal
}

// Loads the circuit and runs it in ngspice's background thread, waiting until the deadline at most.
void runCircuit(Session& s, const std::vector<std::string>& netlist, const RunLimit& limit,
                const ElementMeaning& meaning)
{
    std::vector<std::string> lines = netlist;
    std::vector<char*> pointers;
    for (std::string& line : lines)
        pointers.push_back(line.data());
    pointers.push_back(nullptr);
    if (library().circuit(pointers.data()) != 0)
        throw SimulationError(firstError(s.errors, netlist, meaning, "the circuit was not accepted"));
    {
        std::lock_guard lock(s.state);
        if (std::find_if(s.errors.begin(), s.errors.end(), isFailure) != s.errors.end())
            throw SimulationError(firstError(s.errors, netlist, meaning, "the circuit was not accepted"));
        s.running = true; // until ngspice's thread says it has ended
        s.progress = limit.progress;
    }
    command("bg_run");
    std::unique_lock lock(s.state);
    const bool ended = s.changed.wait_until(lock, limit.deadline, [&] { return !s.running; });
    s.progress = nullptr;
    if (!ended) {
        lock.unlock();
        command("bg_halt");
        lock.lock();
        s.changed.wait_for(lock, std::chrono::seconds(5), [&] { return !s.running; });
        throw SimulationError(limit.whenReached);
    }
    if (s.exited)
        throw SimulationError(firstError(s.errors, netlist, meaning, "ngspice ended"));
}

std::vector<double> vectorNamed(const std::string& name)
{
    std::string key = name;
    const pvector_info info = library().vectorInfo(key.data());
    if (!info || !info->v_realdata || info->v_length <= 0)
        throw SimulationError("no vector " + name);
    // The next call overwrites the structure that the library returns: copy the data at once.
    return {info->v_realdata, info->v_realdata + info->v_length};
}

} // namespace

void loadNgspiceLibrary(const std::string& file)
{
    opened(file);
}

Vectors runTransient(const std::vector<std::string>& netlist, const std::vector<std::string>& names,
                     const RunLimit& limit, const ElementMeaning& meaning)
{
    Session& s = session();
    std::lock_guard run(s.run);
    const InClassicNumbers classic;
    if (s.exited)
        throw SimulationError("ngspice has ended in this process");
    if (std::chrono::steady_clock::now() >= limit.deadline)
        throw SimulationError(limit.whenReached);
    initialise(s);
    {
        std::lock_guard lock(s.state);
        s.errors.clear();
    }
    struct Cleanup {
        ~Cleanup()
        {
            command("destroy all");
            command("remcirc");
        }
    } cleanup;
    runCircuit(s, netlist, limit, meaning);
    {
        std::lock_guard lock(s.state);
        if (std::find_if(s.errors.begin(), s.errors.end(), isFailure) != s.errors.end())
            throw SimulationError(firstError(s.errors, netlist, meaning, ""));
    }
    Vectors vectors;
    for (const std::string& name : names)
        vectors[name] = vectorNamed(name);
    return vectors;
}
