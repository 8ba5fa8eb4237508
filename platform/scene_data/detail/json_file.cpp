/*
 * Turns a data file into a Json value, and each failure into a message that starts with the
 * display name. Reading and parsing are separate steps, chained so that parsing runs only on text
 * that was read. The last two functions word a value for use in messages.
 */
#include "platform/scene_data/detail/json_file.hpp"


#include "platform/json/json_check.hpp"
#include "platform/json/regular_file.hpp"

namespace rd::scene_data {

bool readJsonFile(const std::filesystem::path& path, const std::string& display, Json& out, std::string& error) {
    std::string all;
    return readJsonText(path, display, all, error) && parseJsonText(all, display, out, error);
}

bool readJsonText(const std::filesystem::path& path, const std::string& display, std::string& all, std::string& error) {
    // A refusal arrives with its reason already in error, so that case puts the display name in
    // front, while a missing file gets its own wording.
    switch (json::readRegularFile(path, json::TextLimits{}.maxBytes, "a data file", all, error)) {
    case json::FileRead::Read: return true;
    case json::FileRead::Missing: error = display + ": cannot read the file"; return false;
    case json::FileRead::Refused: error = display + ": " + error; return false;
    }
    return false;
}

bool parseJsonText(const std::string& all, const std::string& display, Json& out, std::string& error) {
    if (std::string wrong = json::checkText(all); !wrong.empty()) {
        error = display + ": " + wrong;
        return false;
    }
    // parse_error derives from exception, so its handler must come first or the position it
    // carries would be lost.
    try {
        out = Json::parse(all);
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
    } catch (const Json::exception& e) {
        // Anything else the library refuses; the text check above catches the known cases with a line.
        std::string what = e.what();
        // Drops the library's bracketed exception id, which ends at the first "] ".
        const std::string::size_type close = what.find("] ");
        error = display + ": " + json::cut(close == std::string::npos ? what : what.substr(close + 2), 120);
        return false;
    }
    return true;
}

std::string shown(const Json& value) {
    constexpr std::size_t kMaxShown = 40;
    // Texts are cut before printing so a long one is not copied whole for the sake of 40 characters.
    const Json cutText = value.is_string() ? Json(json::cut(value.get_ref<const std::string&>(), kMaxShown)) : Json();
    const Json& printed = value.is_string() ? cutText : value;
    // The replace handler keeps dump from throwing on invalid UTF-8. Quotes and escapes can
    // lengthen a text already cut, hence the second cut.
    return json::cut(printed.dump(-1, ' ', false, Json::error_handler_t::replace), kMaxShown);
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
