// ringdive-check: proves every stage can be finished and its third star earned by a person, and prints
// a table of what each stage holds and how precisely it must be played.
//
//   ringdive-check                 all 19 stages, one process per core
//   ringdive-check Lv3 Lv7         the named stages
//   ringdive-check --jobs 2        at most two stages at once
//   ringdive-check --leaps Lv3     also each leap of the three-star run and its tolerances

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/progress/keys.hpp"
#include "tools/stage_check/stage_check.hpp"

namespace {

int stageNumber(const std::string& scene) {
    if (scene.rfind("Lv", 0) != 0) return 0;
    try {
        const int n = std::stoi(scene.substr(2));
        return std::to_string(n) == scene.substr(2) && n >= 1 && n <= rd::keys::kStageCount ? n : 0;
    } catch (...) {
        return 0;
    }
}

/// Checks one stage and writes its row, then its problems, each line ending in a newline.
int checkOne(const std::string& scene, bool leaps, std::ostream& out) {
    rd::GameData data;
    std::string error;
    if (!data.load(rd::GameData::builtInFolder(), error)) {
        out << "!" << error << "\n";
        return 1;
    }
    rd::check::StageReport r = rd::check::checkStage(data, scene, stageNumber(scene));
    rd::check::printTableRow(out, r);
    if (leaps)
        for (size_t i = 0; i < r.tolerances.size(); ++i) {
            const auto& t = r.tolerances[i];
            const auto& l = r.bestRun.leaps[i];
            out << "    leap " << i + 1 << " at x " << static_cast<int>(l.releaseX) << ": press -" << t.pressEarlier << "/+"
                << t.pressLater << ", release -" << t.releaseEarlier << "/+" << t.releaseLater << " frames\n";
        }
    for (auto& p : r.problems) out << "!" << p << "\n";
    return r.problems.empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> scenes;
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    bool leaps = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--jobs" && i + 1 < argc) {
            jobs = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
        } else if (a == "--leaps") {
            leaps = true;
        } else if (a == "--help" || a == "-h") {
            std::cout << "usage: ringdive-check [--jobs N] [--leaps] [Lv1 ... Lv19]\n"
                         "  --leaps  also prints each leap of the three-star run with its tolerances\n";
            return 0;
        } else if (stageNumber(a) > 0) {
            scenes.push_back(a);
        } else {
            std::cerr << "ringdive-check: '" << a << "' is not a stage (Lv1 to Lv19)\n";
            return 2;
        }
    }
    if (scenes.empty())
        for (int n = 1; n <= rd::keys::kStageCount; ++n) scenes.push_back("Lv" + std::to_string(n));

    // One process per stage: the stage's class-wide values belong to the process that plays it.
    const auto dir = std::filesystem::temp_directory_path() / ("ringdive-check-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::vector<pid_t> running;
    int status = 0;
    auto reap = [&] {
        int st = 0;
        const pid_t done = ::wait(&st);
        std::erase(running, done);
        if (!WIFEXITED(st) || WEXITSTATUS(st) != 0) status = 1;
    };
    for (size_t k = 0; k < scenes.size(); ++k) {
        while (running.size() >= jobs) reap();
        std::cout.flush();
        const pid_t pid = ::fork();
        if (pid == 0) {
            std::ofstream out(dir / std::to_string(k));
            const int rc = checkOne(scenes[k], leaps, out);
            out.close();
            std::_Exit(rc);
        }
        if (pid < 0) {
            std::cerr << "ringdive-check: cannot start a process\n";
            return 1;
        }
        running.push_back(pid);
    }
    while (!running.empty()) reap();

    rd::check::printTableHead(std::cout);
    std::ostringstream problems;
    for (size_t k = 0; k < scenes.size(); ++k) {
        std::ifstream in(dir / std::to_string(k));
        bool any = false;
        for (std::string line; std::getline(in, line);) {
            any = true;
            if (!line.empty() && line[0] == '!') problems << line.substr(1) << "\n";
            else std::cout << line << "\n";
        }
        if (!any) problems << scenes[k] << ": the check did not finish\n";
    }
    std::filesystem::remove_all(dir);
    if (!problems.str().empty()) {
        std::cout << "\n" << problems.str();
        status = 1;
    }
    return status;
}
