/*
 * Tells whether a path is one of the files kept for a store, refuses store names that clash with
 * the settings file, and shortens paths for display. The role check resolves both sides to
 * comparable absolute paths, then tries the store's family of files before that of the settings
 * file.
 */
#include "platform/store/store_paths.hpp"

#include <cstdlib>
#include <system_error>

#include "platform/store/detail/durable_file.hpp"
#include "platform/store/detail/store_writer.hpp"
#include "platform/store/player_settings.hpp"
#include "platform/store/store_lock.hpp"

namespace rd {
namespace {

// The path need not exist in full: weakly_canonical resolves the part that does. If that fails,
// the path is only made absolute and tidied, with links unfollowed.
std::filesystem::path resolved(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::weakly_canonical(followLinks(path), ec);
    return ec ? std::filesystem::absolute(path, ec).lexically_normal() : p;
}

/// Which of the files of one PrefStore file `candidate` (already absolute) is; empty when none.
std::string roleOf(const std::filesystem::path& file, const std::filesystem::path& candidate, const std::string& name,
                   const std::string& of) {
    const std::filesystem::path f = resolved(file);
    if (candidate == f) return name;
    if (candidate == resolved(StoreWriter::backupPath(f))) return of + " backup";
    if (candidate == resolved(StoreLock::lockPath(f))) return of + " lock file";
    if (isTempOf(candidate, f)) return of + " temporary file";
    return {};
}

} // namespace

std::string storeFileRole(const std::filesystem::path& store, const std::filesystem::path& candidate) {
    if (store.empty() || candidate.empty()) return {};
    const std::filesystem::path c = resolved(candidate);
    if (std::string role = roleOf(store, c, "the store", "the store's"); !role.empty()) return role;
    // The settings file sits beside the store's path as given, a link's folder for a linked store.
    std::error_code ec;
    const std::filesystem::path given = std::filesystem::absolute(store, ec);
    return roleOf(PlayerSettings::besideStore(ec ? store : given), c, "the settings file beside it", "the settings file's");
}

std::string refusedStorePath(const std::filesystem::path& store) {
    // The store path "x" is a dummy: only the settings file's name is wanted.
    const std::filesystem::path settings = PlayerSettings::besideStore(std::filesystem::path("x")).filename();
    // Both the name as given and the name a link leads to are tested.
    if (store.filename() != settings && followLinks(store).filename() != settings) return {};
    return store.string() + ": a store cannot be named " + settings.string() +
           ", the name of the player's settings file kept beside every store";
}

std::string shownPath(const std::filesystem::path& path) {
    const char* home = std::getenv("HOME");
    const std::string text = path.string();
    if (!home || home[0] != '/') return text;
    std::string prefix(home);
    // The closing slash keeps a mere shared beginning from matching: with HOME "/home/a",
    // "/home/a/x" becomes "~/x" but "/home/ab/x" stays whole.
    if (prefix.back() != '/') prefix += '/';
    return text.starts_with(prefix) ? "~/" + text.substr(prefix.size()) : text;
}

} // namespace rd
