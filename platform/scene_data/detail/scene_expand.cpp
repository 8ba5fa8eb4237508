/*
 * Turns a parsed scene or template into one flat list of objects, where parents are indices and
 * references are indices or names marked with where to look. Objects are added in file order, a
 * template instance as a shifted copy of the template's own expanded list, and their references
 * are queued. Once the list is complete, its names are indexed and the queue is resolved against
 * it. A template hands its leftovers to whoever copies it, while a scene must find them among the
 * objects kept alive. Those names are gathered from finished plans by collectKeptAlive.
 */
#include "platform/scene_data/detail/scene_expand.hpp"

#include <algorithm>
#include <set>

#include "platform/core/transform.hpp"
#include "platform/json/json_check.hpp"
#include "platform/scene_data/detail/checked_template.hpp"

namespace rd::scene_data {

namespace {

// Appended, not `"'" + std::string(s)`: g++ 12 at -O3 reports a false overlap (-Wrestrict) in that one.
// Names come from the file, so a message cuts a long one short.
std::string inQuotes(std::string_view s) { return std::string("'").append(json::cut(s)).append("'"); }

bool carriesClass(const std::vector<std::string>& classes, const std::string& cls) {
    return std::find(classes.begin(), classes.end(), cls) != classes.end();
}

// One Expander serves one expansion. run() comes first, since the other public methods read the
// plan, name index and leftovers it sets up, and its queues are not cleared for a second run. The
// plan is held by pointer and must outlive the later calls.
class Expander {
public:
    Expander(const ParsedFile& file, TemplateSource& templates, std::string& error)
        : m_file(file), m_templates(templates), m_error(error) {}

    /// Builds the plan and resolves what it can among its own objects; the rest stays in `m_unresolved`.
    bool run(Expanded& out) {
        m_out = &out;
        for (const ParsedObject& o : m_file.objects)
            if (!(o.templateName.empty() ? plain(o) : instance(o))) return false;
        // Indexing waits until the whole list is built, so a reference may name an object further
        // down the file. Parents differ: they are looked up while the list grows.
        indexNames();
        for (const Pending& p : m_pending) {
            const std::vector<int>* hits = lookup(p.name);
            if (!hits) {
                m_unresolved.push_back(p);
                continue;
            }
            // Objects may share a name as long as no reference uses it; a reference to a shared
            // name fails instead of picking one.
            if (hits->size() > 1) return fail(p, inQuotes(p.name) + " names " + std::to_string(hits->size()) + " objects");
            const int index = hits->front();
            if (!p.requiredClass.empty() && !out.plan.objects[static_cast<std::size_t>(index)].carries(p.requiredClass))
                return fail(p, "object " + inQuotes(p.name) + " has no " + p.requiredClass + " component");
            target(out.plan, p) = Target{Target::Where::Plan, index, {}};
        }
        return true;
    }

    /// Template: what the copy lacks is looked up by name among the live objects, unless the file that
    /// copies it resolves it first.
    void leaveExternal() {
        for (Pending& p : m_unresolved) {
            // The name is copied into the target before the next line moves the record away; in
            // the other order the target would get a moved-from name.
            target(m_out->plan, p) = Target{Target::Where::Live, -1, p.name};
            m_out->external.push_back(std::move(p));
        }
        m_unresolved.clear();
    }

    /// Scene: what the scene lacks must be an object kept alive across loads.
    bool resolveKeptAlive(const KeptAliveNames& keptAlive) {
        for (const Pending& p : m_unresolved) {
            if (!checkKeptAlive(p, keptAlive)) return false;
            target(m_out->plan, p) = Target{Target::Where::KeptAlive, -1, p.name};
        }
        m_unresolved.clear();
        return true;
    }

    /// Templates copied during play resolve their outside references when copied: check that this scene
    /// (or what it keeps alive) has them.
    bool checkFieldTemplates(const KeptAliveNames& keptAlive) {
        std::vector<const CheckedTemplate*> todo = m_out->fieldTemplates;
        std::set<const CheckedTemplate*> seen;
        while (!todo.empty()) {
            const CheckedTemplate* t = todo.back();
            todo.pop_back();
            // Templates may name themselves or each other in Template fields, so without this test
            // the loop might not end. It also absorbs repeated entries in fieldTemplates.
            if (!seen.insert(t).second) continue;
            // The template may still have been under check when its pointer was recorded, so its
            // expansion is read here, after the scene's own objects are done.
            const Expanded& e = t->expanded();
            todo.insert(todo.end(), e.fieldTemplates.begin(), e.fieldTemplates.end());
            // No target is written in this loop, because the copy these references belong to does
            // not exist yet.
            for (const Pending& p : e.external) {
                const std::vector<int>* hits = lookup(p.name);
                if (!hits) {
                    if (!checkKeptAlive(p, keptAlive)) return false;
                    continue;
                }
                if (hits->size() > 1)
                    return fail(p, inQuotes(p.name) + " names " + std::to_string(hits->size()) + " objects");
                if (!p.requiredClass.empty() &&
                    !m_out->plan.objects[static_cast<std::size_t>(hits->front())].carries(p.requiredClass))
                    return fail(p, "object " + inQuotes(p.name) + " has no " + p.requiredClass + " component");
            }
        }
        return true;
    }

private:
    bool fail(const std::string& where, const std::string& what) {
        m_error = where + ": " + what;
        return false;
    }
    /// A reference written in another file (a template) names the file whose objects it was looked up in.
    bool fail(const Pending& p, const std::string& what) {
        return fail(p.where, p.file == m_file.display ? what : what + " (in " + m_file.display + ")");
    }

    bool checkKeptAlive(const Pending& p, const KeptAliveNames& keptAlive) {
        auto it = keptAlive.objects.find(p.name);
        if (it == keptAlive.objects.end()) {
            // This covers a name that is absent altogether. A name that is found still goes
            // through the tests for duplicates and class.
            if (keptAlive.acceptAny) return true;
            return fail(p, "no object named " + inQuotes(p.name));
        }
        if (it->second.size() > 1)
            return fail(p, inQuotes(p.name) + " names " + std::to_string(it->second.size()) + " objects kept alive");
        if (!p.requiredClass.empty() && !carriesClass(it->second.front(), p.requiredClass))
            return fail(p, "object " + inQuotes(p.name) + " (kept alive) has no " + p.requiredClass + " component");
        return true;
    }

    static Target& target(Plan& plan, const Pending& p) {
        // A Pending holds indices and not pointers, because the vectors grow and are copied into
        // other plans while it waits.
        PlanField& f = plan.objects[static_cast<std::size_t>(p.object)]
                           .components[static_cast<std::size_t>(p.component)]
                           .fields[static_cast<std::size_t>(p.field)];
        const auto at = static_cast<std::size_t>(p.index);
        return p.slot == Pending::Slot::Target ? f.targets[at] : f.calls[at].object;
    }

    void indexNames() {
        m_names.clear();
        const auto& objects = m_out->plan.objects;
        for (std::size_t i = 0; i < objects.size(); ++i) m_names[objects[i].name].push_back(static_cast<int>(i));
    }
    const std::vector<int>* lookup(const std::string& name) const {
        auto it = m_names.find(name);
        return it == m_names.end() ? nullptr : &it->second;
    }

    /// The nearest earlier object of that name, so a file may repeat a group (a button and its label)
    /// under the same names.
    bool parentOf(const ParsedObject& o, int& parent) {
        parent = -1;
        if (!o.parent) return true;
        const auto& objects = m_out->plan.objects;
        // Scanning backwards makes the closest match win: with Button at 0, Label at 1 and Button
        // at 2, a new Label with parent Button gets 2. The object itself is not in the list yet,
        // so it cannot be its own parent, and a parent's index stays below its child's.
        for (std::size_t i = objects.size(); i-- > 0;)
            if (objects[i].name == *o.parent) {
                parent = static_cast<int>(i);
                return true;
            }
        return fail(o.where, "no earlier object named " + inQuotes(*o.parent) + " to be its parent");
    }

    const CheckedTemplate* templateFor(const std::string& name, bool instance, const std::string& where) {
        TemplateSource::Result r = m_templates.find(name, instance);
        switch (r.status) {
        case TemplateSource::Status::Ok: return r.templ;
        case TemplateSource::Status::Missing:
            fail(where, "no template named " + inQuotes(name) + " (no file " + r.text + ")");
            return nullptr;
        case TemplateSource::Status::Cycle:
            fail(where, "template cycle: " + r.text);
            return nullptr;
        // The text is already a complete error line, so it is stored without this file's place in
        // front.
        case TemplateSource::Status::Bad: m_error = r.text; return nullptr;
        }
        return nullptr;
    }

    bool plain(const ParsedObject& o) {
        PlanObject p;
        p.name = o.name;
        // Values the file leaves out get their defaults here and not in the parser, because for an
        // instance a missing value means that the template's value stays.
        p.tag = o.tag.value_or("Untagged");
        p.active = o.active.value_or(true);
        p.position = o.position.value_or(glm::vec3(0.0f));
        p.rotation = Transform::euler(o.rotation.value_or(glm::vec3(0.0f)));
        p.scale = o.scale.value_or(glm::vec3(1.0f));
        if (!parentOf(o, p.parent)) return false;
        // The position this object will get, which holds because nothing else is added to the plan
        // before the push at the end.
        const int index = static_cast<int>(m_out->plan.objects.size());
        for (std::size_t ci = 0; ci < o.components.size(); ++ci) {
            const ParsedComponent& pc = o.components[ci];
            PlanComponent c{pc.cls, {}};
            for (std::size_t fi = 0; fi < pc.fields.size(); ++fi) {
                const ParsedField& pf = pc.fields[fi];
                PlanField f{pf.info, pf.value, {}, {}};
                if (pf.info->kind == FieldKind::Template) {
                    const CheckedTemplate* t = templateFor(pf.templateName, false, pf.where);
                    if (!t) return false;
                    f.value.templ = t;
                    m_out->fieldTemplates.push_back(t);
                }
                for (const NameRef& ref : pf.objects) {
                    // The size before the append is the slot the new target gets: the second name
                    // of a list is queued with index 1, then emplace_back creates slot 1. The two
                    // steps must stay paired.
                    m_pending.push_back(Pending{
                        .object = index,
                        .component = static_cast<int>(ci),
                        .field = static_cast<int>(fi),
                        .slot = Pending::Slot::Target,
                        .index = static_cast<int>(f.targets.size()),
                        .name = ref.name,
                        .requiredClass = pf.info->kind == FieldKind::Component ? pf.info->componentClass : "",
                        .where = ref.where,
                        .file = m_file.display,
                    });
                    f.targets.emplace_back();
                }
                for (const ParsedCall& call : pf.calls) {
                    m_pending.push_back(Pending{
                        .object = index,
                        .component = static_cast<int>(ci),
                        .field = static_cast<int>(fi),
                        .slot = Pending::Slot::CallObject,
                        .index = static_cast<int>(f.calls.size()),
                        .name = call.object.name,
                        .requiredClass = call.cls->name,
                        .where = call.object.where,
                        .file = m_file.display,
                    });
                    f.calls.push_back(PlanCall{Target{}, call.cls, call.action});
                }
                c.fields.push_back(std::move(f));
            }
            p.components.push_back(std::move(c));
        }
        m_out->plan.objects.push_back(std::move(p));
        return true;
    }

    bool instance(const ParsedObject& o) {
        int parent = -1;
        if (!parentOf(o, parent)) return false;
        const CheckedTemplate* t = templateFor(o.templateName, true, o.where);
        if (!t) return false;
        const Expanded& copy = t->expanded();
        if (m_out->plan.objects.size() + copy.plan.objects.size() > kMaxObjectsPerScene)
            return fail(o.where, "copying template " + inQuotes(o.templateName) + " would make more than " +
                                     std::to_string(kMaxObjectsPerScene) + " objects");
        // Indices inside the template count from its own root. With 5 objects already in the plan,
        // the offset is 5, so a child whose parent was 0 now has parent 5, and a target at 2 moves
        // to 7.
        const int offset = static_cast<int>(m_out->plan.objects.size());
        for (PlanObject p : copy.plan.objects) {
            // The root's -1 must not be shifted; it is replaced by the instance's own parent after
            // the loop.
            if (p.parent >= 0) p.parent += offset;
            for (PlanComponent& c : p.components)
                for (PlanField& f : c.fields) {
                    // Live targets hold a name and no index, so they are left alone; their records
                    // in copy.external are queued again below and overwrite them.
                    for (Target& tg : f.targets)
                        if (tg.where == Target::Where::Plan) tg.index += offset;
                    for (PlanCall& call : f.calls)
                        if (call.object.where == Target::Where::Plan) call.object.index += offset;
                }
            m_out->plan.objects.push_back(std::move(p));
        }
        // The parser makes a template's first object its root, so it lands at the offset. The
        // reference is taken after the loop because push_back may move the list's storage.
        PlanObject& root = m_out->plan.objects[static_cast<std::size_t>(offset)];
        root.parent = parent;
        // A value given on the instance replaces the root's value and is not added to it. Renaming
        // the root does not disturb references resolved inside the template, which are indices by
        // now, but this file's references must use the new name.
        if (!o.name.empty()) root.name = o.name;
        if (o.tag) root.tag = *o.tag;
        if (o.active) root.active = *o.active;
        if (o.position) root.position = *o.position;
        if (o.rotation) root.rotation = Transform::euler(*o.rotation);
        if (o.scale) root.scale = *o.scale;
        for (Pending p : copy.external) {
            // Component and field numbers stay valid because the object's lists are copied
            // unchanged. The record still names the template as its file, which lets fail() add
            // the file where the lookup took place.
            p.object += offset;
            m_pending.push_back(std::move(p));
        }
        m_out->fieldTemplates.insert(m_out->fieldTemplates.end(), copy.fieldTemplates.begin(),
                                     copy.fieldTemplates.end());
        return true;
    }

    const ParsedFile& m_file;
    TemplateSource& m_templates;
    std::string& m_error;
    Expanded* m_out = nullptr;
    std::vector<Pending> m_pending;
    std::vector<Pending> m_unresolved;
    std::map<std::string, std::vector<int>, std::less<>> m_names;
};

} // namespace

bool expandTemplate(const ParsedFile& file, TemplateSource& templates, Expanded& out, std::string& error) {
    out = Expanded{};
    Expander e(file, templates, error);
    if (!e.run(out)) return false;
    e.leaveExternal();
    return true;
}

bool expandScene(const ParsedFile& file, TemplateSource& templates, const KeptAliveNames& keptAlive, Plan& out,
                 std::string& error) {
    Expanded expanded;
    Expander e(file, templates, error);
    // The order matters, as run() prepares what the other two read. The caller's plan is replaced
    // after all three succeed, so a failed scene leaves it as it was.
    if (!e.run(expanded) || !e.resolveKeptAlive(keptAlive) || !e.checkFieldTemplates(keptAlive)) return false;
    out = std::move(expanded.plan);
    return true;
}

void collectKeptAlive(const Plan& plan, KeptAliveNames& into, std::vector<std::string>& rootsSeen) {
    const auto& objects = plan.objects;
    // The climb ends because expansion gives a parent a smaller index than its child: with 3 under
    // 1 and 1 under 0, object 3 yields 0.
    auto rootOf = [&](std::size_t i) {
        while (objects[i].parent >= 0) i = static_cast<std::size_t>(objects[i].parent);
        return i;
    };
    std::set<std::size_t> roots;
    // One such class anywhere in a tree keeps the whole tree, so the root is recorded and not the
    // object. The set drops repeats and orders roots by index, which puts the first tree of a name
    // first.
    for (std::size_t i = 0; i < objects.size(); ++i)
        for (const PlanComponent& c : objects[i].components)
            if (c.cls->keepsAlive) roots.insert(rootOf(i));
    for (std::size_t root : roots) {
        const std::string& rootName = objects[root].name;
        // The list carries over between calls, so a root name met in an earlier plan also shuts
        // out later trees of that name.
        if (std::find(rootsSeen.begin(), rootsSeen.end(), rootName) != rootsSeen.end()) continue;
        rootsSeen.push_back(rootName);
        for (std::size_t i = 0; i < objects.size(); ++i) {
            if (rootOf(i) != root) continue;
            // An object without components is added with an empty class list, since a reference
            // that requires no class may name it. Two objects of one name give two entries, which
            // makes a reference to them ambiguous.
            std::vector<std::string> classes;
            for (const PlanComponent& c : objects[i].components) classes.push_back(c.cls->name);
            into.add(objects[i].name, std::move(classes));
        }
    }
}

} // namespace rd::scene_data
