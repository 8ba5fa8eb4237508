#pragma once
// Expanding a read file into a plan: template instances become copies of their template's tree,
// parents and references are resolved and checked. A reference inside a template resolves within the
// copy first; what the copy lacks is resolved by the file that copies it, then by the scene, then among
// the objects kept alive across loads.

#include <map>
#include <string>
#include <vector>

#include "platform/scene_data/detail/scene_parse.hpp"
#include "platform/scene_data/detail/scene_plan.hpp"

namespace rd::scene_data {

class CheckedTemplate;

/// A reference a file could not resolve among its own objects, left for the file that copies it.
struct Pending {
    /// Which of a field's references it fills: one of its targets, or the object of one of its calls.
    enum class Slot { Target, CallObject };

    int object = 0;    ///< the field's object, in Plan::objects
    int component = 0; ///< in that object's components
    int field = 0;     ///< in that component's fields
    Slot slot = Slot::Target;
    int index = 0; ///< in PlanField::targets or PlanField::calls, as `slot` says
    std::string name;
    std::string requiredClass; ///< the class the object must carry, empty for any object
    std::string where;         ///< the place errors name
    std::string file;          ///< the file that holds the reference
};

/// A checked tree and what it still needs from whoever copies it.
struct Expanded {
    Plan plan;
    std::vector<Pending> external;
    /// Templates named by Template fields anywhere in the tree: they are copied during play, so their
    /// own outside references must be met by the scene that holds the field.
    std::vector<const CheckedTemplate*> fieldTemplates;
};

/// Where a file's template names lead.
class TemplateSource {
public:
    enum class Status {
        Ok,
        Missing, ///< no such file; `text` is the file as errors name it
        Cycle,   ///< the template is being expanded for its own copy; `text` is the chain "A -> B -> A"
        Bad,     ///< the template's data is bad; `text` is its error line
    };
    struct Result {
        Status status = Status::Ok;
        const CheckedTemplate* templ = nullptr;
        std::string text;
    };
    virtual ~TemplateSource() = default;
    /// A checked template. For a copy (`instance`) the template must be complete; a Template field may
    /// name one still being checked (a template may name itself as an effect to copy).
    virtual Result find(const std::string& name, bool instance) = 0;
};

/// The objects kept alive across loads that a scene may refer to, by name, with the classes each carries.
struct KeptAliveNames {
    std::map<std::string, std::vector<std::vector<std::string>>, std::less<>> objects;
    /// Accepts every name not found otherwise (a first pass that only gathers kept-alive objects).
    bool acceptAny = false;

    void add(const std::string& name, std::vector<std::string> classes) {
        objects[name].push_back(std::move(classes));
    }
};

/// Expands a template file; outside references are left in `out.external`.
bool expandTemplate(const ParsedFile& file, TemplateSource& templates, Expanded& out, std::string& error);
/// Expands a scene file; every reference must resolve.
bool expandScene(const ParsedFile& file, TemplateSource& templates, const KeptAliveNames& keptAlive, Plan& out,
                 std::string& error);

/// Adds the trees a scene plan would keep alive (those holding a class marked keepsAlive), once per root
/// name, as a load keeps only the first tree of a name.
void collectKeptAlive(const Plan& plan, KeptAliveNames& into, std::vector<std::string>& rootsSeen);

} // namespace rd::scene_data
