#pragma once

// Runs the game binary for the end-to-end tests and reads what it leaves behind: its exit status, its
// output and its JSON-lines trace.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

/// A fresh folder under the system's temporary folder, removed when the object goes.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "brookvane-e2e-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data())) {
            path_ = made;
        }
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

struct RunResult {
    int exitCode = -1;   ///< the exit status, or -1 when killed or not started
    std::string output;  ///< stdout
    std::string errors;  ///< stderr
};

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Runs the game with `args`, its output going to files in `folder`; killed after `timeoutSeconds`.
inline RunResult runGame(const std::vector<std::string>& args, const std::filesystem::path& folder,
                         int timeoutSeconds = 300) {
    RunResult result;
    const std::string outPath = (folder / "stdout.txt").string();
    const std::string errPath = (folder / "stderr.txt").string();
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(err, 2);
        std::vector<char*> argv;
        std::string binary = BROOKVANE_GAME_BINARY;
        argv.push_back(binary.data());
        std::vector<std::string> copies = args;
        for (std::string& arg : copies) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    if (child < 0) {
        return result;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            result.errors = "killed after " + std::to_string(timeoutSeconds) + " s\n";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    }
    result.output = readFile(outPath);
    result.errors += readFile(errPath);
    return result;
}

/// One line of the trace, with the fields the tests look at.
struct TraceEvent {
    std::string line;
    std::string type;
    std::string state;  ///< for "state"
    std::string text;   ///< "class" of a dialog, "text" of a warning or error
    int fish = 0;
    bool item = false;
};

inline std::string field(const std::string& line, const std::string& name) {
    const std::regex quoted("\"" + name + "\":\"((?:[^\"\\\\]|\\\\.)*)\"");
    const std::regex number("\"" + name + "\":(-?[0-9.]+|true|false)");
    std::smatch match;
    if (std::regex_search(line, match, quoted) || std::regex_search(line, match, number)) {
        return match[1];
    }
    return {};
}

inline std::vector<TraceEvent> readTrace(const std::filesystem::path& path) {
    std::vector<TraceEvent> events;
    std::istringstream in(readFile(path));
    for (std::string line; std::getline(in, line);) {
        TraceEvent event;
        event.line = line;
        event.type = field(line, "type");
        event.state = field(line, "state");
        event.text = event.type == "dialog" ? field(line, "class") : field(line, "text");
        const std::string fish = field(line, "fish");
        event.fish = fish.empty() ? 0 : std::atoi(fish.c_str());
        event.item = field(line, "item") == "true";
        events.push_back(event);
    }
    return events;
}

/// The states of the trace, in order.
inline std::vector<std::string> stateSequence(const std::vector<TraceEvent>& events) {
    std::vector<std::string> states;
    for (const TraceEvent& event : events) {
        if (event.type == "state") {
            states.push_back(event.state);
        }
    }
    return states;
}

/// True when `wanted` appears in `states` as a run of consecutive states.
inline bool hasChain(const std::vector<std::string>& states, const std::vector<std::string>& wanted) {
    for (size_t start = 0; start < states.size(); ++start) {
        size_t k = 0;
        for (size_t i = start; i < states.size() && k < wanted.size(); ++i) {
            if (states[i] == wanted[k]) {
                ++k;
            } else if (k > 0) {
                break;
            }
        }
        if (k == wanted.size()) {
            return true;
        }
    }
    return false;
}

}  // namespace e2e
