#include "platform/scene_data/json_file.hpp"

#include <fstream>
#include <sstream>

namespace rd::scene_data {

bool readJsonFile(const std::filesystem::path& path, const std::string& display, Json& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = display + ": cannot read the file";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        out = Json::parse(text.str());
    } catch (const Json::parse_error& e) {
        // The library's message already says "line L, column C: what went wrong"; keep that part.
        std::string what = e.what();
        const std::string::size_type at = what.find("parse error at ");
        if (at != std::string::npos) {
            error = display + ": " + what.substr(at + 15);
        } else {
            const std::string::size_type colon = what.find(": ");
            error = display + ": byte " + std::to_string(e.byte) + ": " +
                    (colon == std::string::npos ? what : what.substr(colon + 2));
        }
        return false;
    }
    return true;
}

std::string shown(const Json& value) {
    constexpr std::size_t kMaxShown = 40;
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > kMaxShown) text = text.substr(0, kMaxShown - 3) + "...";
    return text;
}

std::string typeWords(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "a list";
    case Json::value_t::string: return "a text";
    case Json::value_t::boolean: return "true or false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "a number";
    default: return "an unreadable value";
    }
}

} // namespace rd::scene_data
