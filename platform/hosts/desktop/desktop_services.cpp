/*
 * Gives the desktop game its date, network state, browser and player files. A replay and the
 * `online` switch are checked before the real network is looked at, and a replay logs an address
 * instead of launching anything. The clock and the file folder are public fields for the host to
 * fill in after construction; with no folder, export and import report failure through their
 * outcome.
 */
#include "platform/hosts/desktop/desktop_services.hpp"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <thread>

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include "platform/store/store_file.hpp"
#include "platform/store/store_paths.hpp"

// POSIX leaves this declaration to the program; it hands the game's environment to the spawned
// opener.
extern char** environ;

namespace rd {

bool anyNetworkInterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return true; // cannot tell: do not shut the game off
    bool up = false;
    for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
        // An entry may carry no address at all, so the null test must precede the read of
        // sa_family below. IFF_RUNNING also rules out an interface that is enabled but has no
        // link.
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP) || !(i->ifa_flags & IFF_RUNNING))
            continue;
        // Other families, such as Linux's link-layer entries, do not count as a connection.
        up = i->ifa_addr->sa_family == AF_INET || i->ifa_addr->sa_family == AF_INET6;
    }
    freeifaddrs(list);
    return up;
}

DesktopServices::~DesktopServices() = default;

LocalDate DesktopServices::deviceDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become 2024 and 1.
    return LocalDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

bool DesktopServices::networkReachable() {
    if (!online) return false;
    if (m_scripted) return true;
    const double t = clock ? clock() : 0.0;
    // m_checkedAt starts at -1e9, so the first call looks at once. After a look at 5.0, a call at
    // 5.6 reuses the answer and one at 6.0 looks again.
    if (t - m_checkedAt >= 1.0) {
        m_checkedAt = t;
        m_reachable = anyNetworkInterfaceUp();
    }
    return m_reachable;
}

void DesktopServices::openUrl(std::string_view url) {
    if (!takeUrl(url)) return;
    if (m_scripted) {
        say("replay: would open " + std::string(url));
        return;
    }
    // A string_view need not end in a null, and argv wants writable characters, hence the copy.
    std::string address(url);
    char program[] = "xdg-open";
    char* argv[] = {program, address.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
        if (log) log("cannot open " + address + ": xdg-open is missing");
        return;
    }
    // The opener ends whenever the browser lets it (at once, or when the browser closes); a waiter of
    // its own collects it then, so no ended opener stays behind as a zombie of the game.
    std::thread([pid] { while (waitpid(pid, nullptr, 0) == -1 && errno == EINTR) {} }).detach();
}

FileOutcome DesktopServices::exportFile(std::string_view name, std::string_view bytes) {
    if (fileFolder.empty()) return {false, "there is no data folder to keep it in", {}};
    const std::filesystem::path path = fileFolder / name;
    // An empty string from the writer means success; otherwise it is the reason passed on.
    if (std::string failed = writeFileDurably(path, bytes); !failed.empty()) return {false, failed, {}};
    return {true, "Progress saved to " + shownPath(path), {}};
}

// Calls `done` exactly once on each path, before returning.
void DesktopServices::importFile(std::string_view name, std::function<void(FileOutcome)> done) {
    if (fileFolder.empty()) {
        done({false, "No save to import: there is no data folder", {}});
        return;
    }
    const std::filesystem::path path = fileFolder / name;
    FileOutcome file;
    bool missing = false;
    if (std::string failed = readStoreFile(path, file.bytes, missing); !failed.empty()) {
        file.message = missing ? "No save to import: put the file at " + shownPath(path) : "Cannot import: " + failed;
        done(std::move(file));
        return;
    }
    file.ok = true;
    done(std::move(file));
}

} // namespace rd
