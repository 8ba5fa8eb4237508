/*
 * Turns JSON text into the four ad identifiers plus a list of problems. loadAdConfig reads the
 * file and passes its text on to parseAdConfig with the path as the source name. Unusable text or
 * a root that is no object ends parsing with a single error, while field problems are collected,
 * so one pass reports them all.
 */
#include "platform/ads/ad_config.hpp"

#include <fstream>
#include <iterator>
#include <string>
#include <nlohmann/json.hpp>

#include "platform/json/json_check.hpp"
#include "platform/json/regular_file.hpp"

namespace rd::ads {

namespace {

struct Field {
    const char* key;
    std::string AdConfig::*value;
};

// Drives the loop in parseAdConfig; a new identifier needs a member in AdConfig and a row here,
// and errors come out in this order.
constexpr Field kFields[] = {
    {"appId", &AdConfig::appId},
    {"bannerUnitId", &AdConfig::bannerUnitId},
    {"interstitialUnitId", &AdConfig::interstitialUnitId},
    {"rewardedUnitId", &AdConfig::rewardedUnitId},
};

} // namespace

AdConfigResult parseAdConfig(std::string_view text, std::string_view source) {
    AdConfigResult result;
    const std::string where(source);
    if (std::string wrong = json::checkText(text); !wrong.empty()) {
        result.errors.push_back(where + ": " + wrong);
        return result;
    }
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        // parse_error derives from the library's general exception, so this handler has to stand
        // first to report the byte position.
        result.errors.push_back(where + ": not valid JSON (at byte " + std::to_string(error.byte) + ")");
        return result;
    } catch (const nlohmann::json::exception& error) {
        // Whatever else the library refuses (the text check catches the known cases first).
        result.errors.push_back(where + ": not usable JSON (" + json::cut(error.what(), 120) + ")");
        return result;
    }
    if (!root.is_object()) {
        result.errors.push_back(where + ": must hold one JSON object, found " + root.type_name());
        return result;
    }
    for (const Field& field : kFields) {
        const std::string name = where + ": field \"" + field.key + "\"";
        const auto it = root.find(field.key);
        if (it == root.end()) {
            result.errors.push_back(name + " is missing");
        } else if (!it->is_string()) {
            result.errors.push_back(name + " must be a string, found " + it->type_name());
        } else if (it->get_ref<const std::string&>().empty()) {
            // The string test has to come before this one, since get_ref throws on another type
            // and no try block surrounds the loop.
            result.errors.push_back(name + " is empty");
        } else {
            // Good fields are kept beside bad ones: if bannerUnitId holds 5, it stays empty with
            // one error and the other three are still filled.
            result.config.*field.value = it->get<std::string>();
        }
    }
    return result;
}

AdConfigResult loadAdConfig(const std::filesystem::path& file) {
    std::string text, error;
    switch (json::readRegularFile(file, json::TextLimits{}.maxBytes, "a data file", text, error)) {
    case json::FileRead::Read: return parseAdConfig(text, file.string());
    case json::FileRead::Missing: error = "cannot be opened"; break;
    // Keeps the reason that readRegularFile left in error, whereas a missing file gets its own
    // wording above.
    case json::FileRead::Refused: break;
    }
    AdConfigResult result;
    result.errors.push_back(file.string() + ": " + error);
    return result;
}

} // namespace rd::ads
