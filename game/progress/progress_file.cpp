/*
 * Writes the progress out as a file, checks a file before it is taken in, and sums up either one
 * in words. Export and check both go by rangeOf: the first drops keys without a range, the second
 * refuses them. Nothing here changes the store; checked entries go back to the caller.
 */
#include "game/progress/progress_file.hpp"

#include "game/progress/key_ranges.hpp"
#include "game/progress/saturating.hpp"
#include "platform/store/pref_store.hpp"

namespace rd::progress {

std::string exportProgress(const PrefStore& store) {
    // Only the game's own keys: a key some script wrote would make the file one no import accepts.
    StoreEntries entries;
    for (auto& entry : store.snapshot())
        if (keys::rangeOf(entry.first)) entries.push_back(std::move(entry));
    return encodeStoreEntries(entries);
}

std::string checkProgressFile(std::string_view bytes, StoreEntries& entries) {
    if (std::string wrong = decodeStoreEntries(bytes, entries); !wrong.empty()) return wrong;
    // Only the entries present are checked; a key the file lacks is no reason to refuse it.
    for (const auto& [key, value] : entries) {
        const std::optional<keys::KeyRange> range = keys::rangeOf(key);
        std::string wrong;
        if (!range)
            wrong = "it holds \"" + key.substr(0, 40) + (key.size() > 40 ? "..." : "") + "\", which is not a key of the game";
        else if (!range->holds(value))
            wrong = key + " is " + std::to_string(value) + ", outside " + std::to_string(range->min) + " to " +
                    std::to_string(range->max);
        if (!wrong.empty()) {
            // One bad entry discards all: Star3 at 4, outside 0 to 3, leaves the caller nothing to
            // apply.
            entries.clear();
            return wrong;
        }
    }
    return {};
}

std::string describeProgress(const std::function<int32_t(std::string_view key)>& read) {
    int32_t stars = 0;
    for (std::string_view key : keys::Star) stars = saturatingAdd(stars, read(key));
    int skins = 1; // skin 1 is everyone's
    // Skin2 and Skin5 at 1 give 3 of 16.
    for (int n = 2; n <= keys::kSkinCount; ++n) skins += read(keys::skinKey(n)) == 1 ? 1 : 0;
    return std::to_string(stars) + " of " + std::to_string(3 * keys::kStageCount) + " stars, " +
           std::to_string(read(keys::RingSaveOld)) + " rings, " + std::to_string(skins) + " of " +
           std::to_string(keys::kSkinCount) + " skins";
}

std::string describeProgress(const StoreEntries& entries) {
    return describeProgress([&](std::string_view key) {
        for (const auto& [k, v] : entries)
            if (k == key) return v;
        // A missing key counts as 0, which means "nothing yet" throughout the store.
        return int32_t{0};
    });
}

} // namespace rd::progress
