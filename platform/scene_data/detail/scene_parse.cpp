/*
 * Checks the JSON of a scene or template file and turns it into typed parsed objects, stopping at
 * the first problem with one error line that names the place. Control descends from the file to
 * its objects, their components and then their fields, where the field's declared kind picks the
 * check to run. Classes, fields, actions and asset names are verified here against the registry
 * and the asset list. Names of objects and templates are just recorded with their place, because
 * looking them up needs the expanded object list.
 */
#include "platform/scene_data/detail/scene_parse.hpp"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>

#include "platform/json/json_check.hpp"
#include "platform/scene_data/detail/json_file.hpp"

namespace rd::scene_data {

namespace {

// Appended, not `"'" + std::string(s)`: g++ 12 at -O3 reports a false overlap (-Wrestrict) in that one.
// Names come from the file, so a message cuts a long one short.
std::string inQuotes(std::string_view s) { return std::string("'").append(json::cut(s)).append("'"); }

// Lists the fields in the order the class holds them, so that the message for a misspelt key shows
// the valid ones.
std::string knownFields(const ClassInfo& cls) {
    if (cls.fields.empty()) return cls.name + " has no fields";
    std::string text = cls.name + " has ";
    for (std::size_t i = 0; i < cls.fields.size(); ++i) text += (i ? ", " : "") + cls.fields[i].name;
    return text;
}

std::string choiceWords(const std::vector<std::string>& choices) {
    std::string text;
    for (std::size_t i = 0; i < choices.size(); ++i) text += (i ? ", \"" : "\"") + choices[i] + "\"";
    return text;
}

// The methods share one convention: they return false once m_error is written, and the caller
// returns at once without adding to the message. An output may already be partly filled by then,
// so it must not be used after a failure.
class Parser {
public:
    Parser(const ClassRegistry& registry, const AssetList& assets, std::string& error)
        : m_registry(registry), m_assets(assets), m_error(error) {}

    // Expects kind, name and display to be set in `out` already; they decide which key is
    // required, what it must say and how errors name the file.
    bool file(const Json& root, ParsedFile& out) {
        const std::string key = out.kind == FileKind::Scene ? "scene" : "template";
        if (!root.is_object()) return fail(out.display, "expected {\"" + key + "\": ..., \"objects\": [...]}");
        // Unknown keys are reported before missing ones, so a misspelt "objects" is shown as the
        // unknown key it is.
        for (auto& [k, v] : root.items()) {
            if (k == key) {
                if (!v.is_string() || v.get_ref<const std::string&>() != out.name)
                    return fail(out.display, "\"" + key + "\" is " + shown(v) + ", expected \"" + out.name + "\"");
            } else if (k != "objects") {
                return fail(out.display, "unknown key " + inQuotes(k));
            }
        }
        if (!root.contains(key)) return fail(out.display, "missing \"" + key + "\"");
        // The contains test must come first, because [] on a const JSON object requires the key to
        // exist.
        if (!root.contains("objects") || !root["objects"].is_array())
            return fail(out.display, "expected \"objects\": [...]");
        const Json& objects = root["objects"];
        // Instances take the first object as the root of the copy, so an empty template could not
        // be copied. A scene may be empty.
        if (out.kind == FileKind::Template && objects.empty()) return fail(out.display, "a template needs a root object");
        if (objects.size() > kMaxObjectsPerFile)
            return fail(out.display, std::to_string(objects.size()) + " objects, more than the " +
                                         std::to_string(kMaxObjectsPerFile) + " a file may hold");
        for (std::size_t i = 0; i < objects.size(); ++i) {
            ParsedObject o;
            if (!object(objects[i], out.display, i, o)) return false;
            // These two rules make a template a single tree with its root at index 0, which the
            // expansion relies on when it attaches a copy and applies the instance's values to it.
            // Whether the named parent exists is checked there, not here.
            if (out.kind == FileKind::Template) {
                if (i == 0 && o.parent) return fail(o.where, "the root (first object) of a template has no parent");
                if (i > 0 && !o.parent)
                    return fail(o.where, "every object after a template's root needs a \"parent\" in the template");
            }
            out.objects.push_back(std::move(o));
        }
        return true;
    }

private:
    bool fail(const std::string& where, const std::string& what) {
        m_error = where + ": " + what;
        return false;
    }
    bool expected(const std::string& where, const std::string& what, const Json& got) {
        return fail(where, "expected " + what + ", got " + shown(got));
    }

    // Fills the first n parts of `out` and leaves the rest as they were: for a Vec2, z and w keep
    // their values. The list must have exactly n entries, so neither a short nor a long one is
    // accepted.
    bool numbers(const Json& j, std::size_t n, const std::string& where, const std::string& what, glm::vec4& out) {
        if (!j.is_array() || j.size() != n) return expected(where, what, j);
        for (std::size_t k = 0; k < n; ++k) {
            // Tested here although floatValue tests it too, so that the message shows the whole
            // list and the expected shape instead of one entry.
            if (!j[k].is_number()) return expected(where, what, j);
            if (!floatValue(j[k], where, out[static_cast<glm::length_t>(k)])) return false;
        }
        return true;
    }

    bool boolValue(const Json& j, const std::string& where, bool& out) {
        if (!j.is_boolean()) return expected(where, "true or false", j);
        out = j.get<bool>();
        return true;
    }

    bool floatValue(const Json& j, const std::string& where, float& out) {
        if (!j.is_number()) return expected(where, "a number", j);
        const double d = j.get<double>();
        // Converting a double beyond float range is undefined, so the size is tested first: 1e39
        // is refused, while 1e38 passes. Whole numbers are accepted as well and converted.
        if (std::fabs(d) > FLT_MAX) return expected(where, "a number within float range", j);
        out = static_cast<float>(d);
        return true;
    }

    bool intValue(const Json& j, const std::string& where, int32_t& out) {
        constexpr double kMin = std::numeric_limits<int32_t>::min();
        constexpr double kMax = std::numeric_limits<int32_t>::max();
        // The library stores non-negative integers as unsigned, and is_number_integer is true for
        // those too, so this branch must come first. Read as int64_t, a value above its range
        // would wrap and might pass as a small number. 3000000000 is refused here, being above
        // 2147483647.
        if (j.is_number_unsigned()) {
            if (j.get<uint64_t>() > static_cast<uint64_t>(kMax)) return expected(where, "an integer within 32 bits", j);
            out = static_cast<int32_t>(j.get<uint64_t>());
            return true;
        }
        if (j.is_number_integer()) {
            const int64_t v = j.get<int64_t>();
            // Negative integers end up here. Both limits are exact as doubles, so -2147483648
            // passes and -2147483649 does not.
            if (v < kMin || v > kMax) return expected(where, "an integer within 32 bits", j);
            out = static_cast<int32_t>(v);
            return true;
        }
        if (j.is_number_float()) {
            const double d = j.get<double>();
            // A number written with a point or exponent is accepted if it is whole: 2.0 gives 2
            // and 1e3 gives 1000, but 2.5 is refused. 1e10 is whole and falls to the range test
            // below, which has to precede the cast.
            if (std::floor(d) != d) return expected(where, "an integer", j);
            if (d < kMin || d > kMax) return expected(where, "an integer within 32 bits", j);
            out = static_cast<int32_t>(d);
            return true;
        }
        return expected(where, "an integer", j);
    }

    bool name(const Json& j, const std::string& where, const std::string& what, std::string& out) {
        // An empty text is refused as well as a wrong type. Later code depends on this, since an
        // empty templateName stands for an object that is no instance.
        if (!j.is_string() || j.get_ref<const std::string&>().empty()) return expected(where, what, j);
        out = j.get<std::string>();
        return true;
    }

    bool asset(const Json& j, FieldKind kind, const std::string& where, std::string& out) {
        const std::string word(AssetList::kindWord(kind));
        if (!name(j, where, "a " + word + " name", out)) return false;
        // The name is looked up under the field's kind, so a name listed for another kind does not
        // count unless the asset list says so.
        if (!m_assets.has(kind, out))
            return fail(where, "no " + word + " named " + inQuotes(out) + " in " + m_assets.display());
        return true;
    }

    bool list(const Json& j, const std::string& where, const std::string& what) {
        if (!j.is_array()) return expected(where, what, j);
        return true;
    }

    // Items are counted from 0, so the second entry of a list is reported as item 1.
    static std::string item(const std::string& where, std::size_t i) { return where + ", item " + std::to_string(i); }

    bool clips(const Json& j, const std::string& where, std::vector<AnimationClip>& out) {
        if (!list(j, where, "a list of clips {\"name\", \"length\", \"loop\", \"layer\", \"speed\"}")) return false;
        std::set<std::string, std::less<>> names;
        for (std::size_t i = 0; i < j.size(); ++i) {
            const std::string at = item(where, i);
            const Json& c = j[i];
            // The name is the one required key. Keys left out keep the values a new AnimationClip
            // starts with.
            if (!c.is_object() || !c.contains("name"))
                return expected(at, "a clip {\"name\", \"length\", \"loop\", \"layer\", \"speed\"}", c);
            AnimationClip clip;
            for (auto& [key, v] : c.items()) {
                const std::string here = at + ", " + inQuotes(key);
                bool ok = true;
                if (key == "name") ok = name(v, here, "a clip name", clip.name);
                else if (key == "length") ok = floatValue(v, here, clip.length);
                else if (key == "speed") ok = floatValue(v, here, clip.speed);
                else if (key == "layer") ok = intValue(v, here, clip.layer);
                else if (key == "loop") ok = boolValue(v, here, clip.loop);
                else return fail(at, "unknown key " + inQuotes(key) + " (a clip has name, length, loop, layer, speed)");
                if (!ok) return false;
            }
            // A player finds clips by name, so a second clip of a name could never be played.
            if (!names.insert(clip.name).second) return fail(at, "clip " + inQuotes(clip.name) + " is listed twice");
            out.push_back(std::move(clip));
        }
        return true;
    }

    bool calls(const Json& j, const std::string& where, std::vector<ParsedCall>& out) {
        const std::string shape = "an action {\"object\", \"component\", \"action\"}";
        if (!list(j, where, "a list of actions {\"object\", \"component\", \"action\"}")) return false;
        for (std::size_t i = 0; i < j.size(); ++i) {
            const std::string at = item(where, i);
            const Json& c = j[i];
            if (!c.is_object()) return expected(at, shape, c);
            // Unknown keys are looked for before missing ones: with "objekt" in place of "object",
            // the message points at the misspelling and not at a gap.
            for (auto& [key, v] : c.items())
                if (key != "object" && key != "component" && key != "action")
                    return fail(at, "unknown key " + inQuotes(key) + " (an action has object, component, action)");
            for (const char* key : {"object", "component", "action"})
                if (!c.contains(key)) return fail(at, std::string("missing \"") + key + "\"");
            ParsedCall call;
            std::string className, actionName;
            if (!name(c["object"], at + ", 'object'", "an object name", call.object.name)) return false;
            if (!name(c["component"], at + ", 'component'", "a class name", className)) return false;
            if (!name(c["action"], at + ", 'action'", "an action name", actionName)) return false;
            // The call's own place is kept with the object name, because the search for that
            // object happens during expansion and its error must still point here.
            call.object.where = at;
            // This proves that the class exists and has the action. Whether the named object
            // carries the class is checked in expansion, where cls->name becomes the required
            // class.
            call.cls = m_registry.find(className);
            if (!call.cls) return fail(at, "unknown class " + inQuotes(className));
            auto action = call.cls->actions.find(actionName);
            if (action == call.cls->actions.end())
                return fail(at, className + " has no action " + inQuotes(actionName));
            // A pointer into the class's own action table, later copied into the plan, so the
            // registry must stay alive and unchanged as long as either is used.
            call.action = &action->second;
            out.push_back(std::move(call));
        }
        return true;
    }

    // `out.where` must be set before the call, as errors and references take their place from it.
    // Plain data and asset names go into out.value, while object names, the template name and
    // calls go into their own members of `out` for the expansion to resolve.
    bool value(const Json& j, const FieldInfo& info, ParsedField& out) {
        const std::string& where = out.where;
        FieldValue& v = out.value;
        switch (info.kind) {
        case FieldKind::Bool: return boolValue(j, where, v.b);
        case FieldKind::Int: return intValue(j, where, v.i);
        case FieldKind::Float: return floatValue(j, where, v.f);
        case FieldKind::String:
            if (!j.is_string()) return expected(where, "a text", j);
            v.s = j.get<std::string>();
            return true;
        case FieldKind::Vec2: return numbers(j, 2, where, "2 numbers [x, y]", v.v);
        case FieldKind::Vec3: return numbers(j, 3, where, "3 numbers [x, y, z]", v.v);
        case FieldKind::Color: return numbers(j, 4, where, "4 numbers [r, g, b, a]", v.v);
        case FieldKind::Object:
        case FieldKind::Component: {
            NameRef ref{"", where};
            // The message mentions the class, but only the name's form is checked here; the class
            // is checked once the object has been found.
            const std::string what =
                info.kind == FieldKind::Object ? "an object name" : "the name of an object with a " + info.componentClass;
            if (!name(j, where, what, ref.name)) return false;
            out.objects.push_back(std::move(ref));
            return true;
        }
        case FieldKind::Template: return name(j, where, "a template name", out.templateName);
        case FieldKind::Sound:
        case FieldKind::Texture:
        case FieldKind::Sprite:
        case FieldKind::Mesh: return asset(j, info.kind, where, v.s);
        case FieldKind::TextureList:
        case FieldKind::SpriteList:
            if (!list(j, where, "a list of " + std::string(AssetList::kindWord(info.kind)) + " names")) return false;
            for (std::size_t i = 0; i < j.size(); ++i) {
                std::string s;
                if (!asset(j[i], info.kind, item(where, i), s)) return false;
                v.list.push_back(std::move(s));
            }
            return true;
        case FieldKind::StringList:
            if (!list(j, where, "a list of texts")) return false;
            for (std::size_t i = 0; i < j.size(); ++i) {
                if (!j[i].is_string()) return expected(item(where, i), "a text", j[i]);
                v.list.push_back(j[i].get<std::string>());
            }
            return true;
        case FieldKind::ObjectList:
            if (!list(j, where, "a list of object names")) return false;
            for (std::size_t i = 0; i < j.size(); ++i) {
                NameRef ref{"", item(where, i)};
                if (!name(j[i], ref.where, "an object name", ref.name)) return false;
                out.objects.push_back(std::move(ref));
            }
            return true;
        case FieldKind::Choice:
            // Both the position and the text of the choice are stored: with choices Low and High,
            // "High" gives i = 1 and s = "High". The match is exact, including case. A value that
            // is no text skips the search and gets the same message listing the choices.
            if (j.is_string())
                for (std::size_t i = 0; i < info.choices.size(); ++i)
                    if (info.choices[i] == j.get_ref<const std::string&>()) {
                        v.i = static_cast<int32_t>(i);
                        v.s = info.choices[i];
                        return true;
                    }
            return expected(where, "one of " + choiceWords(info.choices), j);
        case FieldKind::ClipList: return clips(j, where, v.clips);
        case FieldKind::Actions: return calls(j, where, out.calls);
        }
        // Reached when the kind matches none of the cases above; those all return by themselves.
        return fail(where, "field of an unknown kind");
    }

    bool component(const Json& j, const std::string& objectWhere, std::size_t index, ParsedComponent& out) {
        // Until the class name is read, errors can name the component just by its number; from
        // then on they use the class name.
        const std::string at = objectWhere + ", component " + std::to_string(index);
        if (!j.is_object()) return expected(at, "{\"class\": ..., fields}", j);
        if (!j.contains("class")) return fail(at, "missing \"class\"");
        std::string className;
        if (!name(j["class"], at, "a class name", className)) return false;
        const std::string where = objectWhere + ", component " + inQuotes(className);
        out.cls = m_registry.find(className);
        if (!out.cls) return fail(where, "unknown class");
        for (auto& [key, v] : j.items()) {
            if (key == "class") continue;
            ParsedField f;
            f.where = where + ", field " + inQuotes(key);
            f.info = out.cls->field(key);
            if (!f.info) return fail(f.where, "unknown field; " + knownFields(*out.cls));
            if (!value(v, *f.info, f)) return false;
            // The field's own test runs after the value has been read, since it works on the typed
            // value. It sees f.value alone, so for object names and calls, which are stored
            // outside it, it gets a value this parser has not filled.
            if (f.info->accepts && !f.info->accepts(f.value)) return expected(f.where, f.info->takes, v);
            out.fields.push_back(std::move(f));
        }
        return true;
    }

    bool vec3(const Json& j, const std::string& where, std::optional<glm::vec3>& out) {
        // numbers() writes into a vec4, so a temporary takes the three values and w is dropped.
        // The optional is set on success alone, which keeps "not given" distinct from a zero
        // vector.
        glm::vec4 v(0.0f);
        if (!numbers(j, 3, where, "3 numbers [x, y, z]", v)) return false;
        out = glm::vec3(v);
        return true;
    }

    bool object(const Json& j, const std::string& display, std::size_t index, ParsedObject& out) {
        const std::string at = display + ": object " + std::to_string(index);
        if (!j.is_object()) return expected(at, "an object {\"name\": ..., ...}", j);
        // "template" and "name" are read ahead of the loop wherever they stand in the object,
        // because the loop needs both: one decides whether components are allowed, the other
        // builds the place that errors name.
        if (j.contains("template") && !name(j["template"], at + ", 'template'", "a template name", out.templateName))
            return false;
        const bool instance = !out.templateName.empty();
        if (j.contains("name")) {
            if (!name(j["name"], at + ", 'name'", "an object name", out.name)) return false;
        } else if (!instance) {
            // An instance may go without a name, as it then keeps the name of the template's root.
            return fail(at, "missing \"name\"");
        }
        // An unnamed instance is reported by its template's name, so later messages still lead to
        // the right entry.
        out.where = display + ": object " + inQuotes(instance && out.name.empty() ? out.templateName : out.name);
        for (auto& [key, v] : j.items()) {
            const std::string here = out.where + ", " + inQuotes(key);
            bool ok = true;
            if (key == "name" || key == "template") continue;
            if (key == "tag") {
                std::string tag;
                ok = name(v, here, "a tag", tag);
                // Tag, active, parent and the vectors are optionals, so the expansion can tell a
                // value that was given from one left out. Setting this before `ok` is tested does
                // no harm, because a failure ends the parse below.
                out.tag = tag;
            } else if (key == "active") {
                bool active = true;
                ok = boolValue(v, here, active);
                out.active = active;
            } else if (key == "position") {
                ok = vec3(v, here, out.position);
            } else if (key == "rotation") {
                ok = vec3(v, here, out.rotation);
            } else if (key == "scale") {
                ok = vec3(v, here, out.scale);
            } else if (key == "parent") {
                std::string parent;
                ok = name(v, here, "an object name", parent);
                out.parent = parent;
            } else if (key == "components" && !instance) {
                if (!v.is_array()) return expected(here, "a list of components", v);
                for (std::size_t i = 0; i < v.size(); ++i) {
                    ParsedComponent c;
                    if (!component(v[i], out.where, i, c)) return false;
                    out.components.push_back(std::move(c));
                }
            } else if (key == "components") {
                // An instance's components come from the template's copy. The key is known but not
                // allowed here, so it gets its own message instead of "unknown key".
                return fail(out.where, "a template instance takes no components (add them to the template)");
            } else {
                return fail(out.where, "unknown key " + inQuotes(key));
            }
            if (!ok) return false;
        }
        return true;
    }

    const ClassRegistry& m_registry;
    const AssetList& m_assets;
    std::string& m_error;
};

} // namespace

bool parseFile(const std::filesystem::path& path, FileKind kind, const std::string& name, const std::string& display,
               const ClassRegistry& registry, const AssetList& assets, ParsedFile& out, std::string& error) {
    std::string text;
    // The && stops at the first failure, so text that could not be read is not parsed and the
    // reader's error line stays in place.
    return readJsonText(path, display, text, error) && parseText(text, kind, name, display, registry, assets, out, error);
}

bool parseText(const std::string& text, FileKind kind, const std::string& name, const std::string& display,
               const ClassRegistry& registry, const AssetList& assets, ParsedFile& out, std::string& error) {
    // Clears what an earlier parse left in `out` and sets the kind, name and display that
    // Parser::file reads. After a failure it may hold the objects parsed before the problem.
    out = ParsedFile{kind, name, display, {}};
    Json root;
    if (!parseJsonText(text, display, root, error)) return false;
    Parser parser(registry, assets, error);
    // The JSON tree ends with this function, so the parsed file must hold copies of its texts and
    // no references into it.
    return parser.file(root, out);
}

} // namespace rd::scene_data
