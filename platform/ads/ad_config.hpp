#pragma once
// AdConfig: the advertising identifiers, which are configuration and never code.
//
// The file is one JSON object of four strings:
//   { "appId": "...", "bannerUnitId": "...", "interstitialUnitId": "...", "rewardedUnitId": "..." }
// Other keys are ignored.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rd::ads {

struct AdConfig {
    std::string appId;
    std::string bannerUnitId;
    std::string interstitialUnitId;
    std::string rewardedUnitId;

    bool operator==(const AdConfig&) const = default;
};

struct AdConfigResult {
    /// Every identifier that was read well; the others are empty.
    AdConfig config;
    /// One line per problem, naming the file and the field.
    std::vector<std::string> errors;

    bool ok() const { return errors.empty(); }
};

/// Reads the identifiers from a JSON file. Any thread; the result is the caller's.
AdConfigResult loadAdConfig(const std::filesystem::path& file);
/// Reads the identifiers from JSON text; `source` names it in the errors.
AdConfigResult parseAdConfig(std::string_view text, std::string_view source);

} // namespace rd::ads
