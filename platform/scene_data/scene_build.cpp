#include "platform/core/engine.hpp"
#include "platform/scene_data/detail/scene_plan.hpp"

namespace rd::scene_data {

namespace {

Object* findLive(Engine& engine, const std::string& name, bool keptAlive) {
    for (auto& o : engine.objects())
        if (!o->pendingDestroy() && o->keepAlive() == keptAlive && o->name() == name) return o.get();
    return nullptr;
}

Object* resolve(Engine& engine, const std::vector<Object*>& made, const Target& target) {
    switch (target.where) {
    case Target::Where::Plan: return made[static_cast<std::size_t>(target.index)];
    case Target::Where::KeptAlive: return findLive(engine, target.name, true);
    case Target::Where::Live: {
        Object* o = findLive(engine, target.name, false);
        return o ? o : findLive(engine, target.name, true);
    }
    }
    return nullptr;
}

Component* componentOfClass(Object& object, const ClassInfo& cls) {
    for (auto& c : object.components())
        if (c->className() == cls.name) return c.get();
    return nullptr;
}

} // namespace

std::vector<Object*> buildPlan(Engine& engine, const Plan& plan) {
    std::vector<Object*> made;
    made.reserve(plan.objects.size());
    for (const PlanObject& p : plan.objects) {
        Object& o = engine.createObject(p.name);
        o.setTag(p.tag);
        if (p.parent >= 0) o.transform().setParent(&made[static_cast<std::size_t>(p.parent)]->transform());
        o.transform().setLocalPosition(p.position);
        o.transform().setLocalRotation(p.rotation);
        o.transform().setLocalScale(p.scale);
        o.initActive(p.active);
        for (const PlanComponent& c : p.components) o.attach(c.cls->make());
        made.push_back(&o);
    }
    for (std::size_t i = 0; i < plan.objects.size(); ++i) {
        const PlanObject& p = plan.objects[i];
        for (std::size_t ci = 0; ci < p.components.size(); ++ci) {
            Component& component = *made[i]->components()[ci];
            for (const PlanField& f : p.components[ci].fields) {
                FieldValue v = f.value;
                if (f.info->kind == FieldKind::ObjectList) {
                    for (const Target& t : f.targets) v.objects.push_back(resolve(engine, made, t));
                } else if (!f.targets.empty()) {
                    v.object = resolve(engine, made, f.targets.front());
                }
                for (const PlanCall& call : f.calls) {
                    Object* target = resolve(engine, made, call.object);
                    Component* c = target ? componentOfClass(*target, *call.cls) : nullptr;
                    if (!c) continue; // only a copy made during play can miss its target
                    Ref<Component> ref = target->refTo(c);
                    const std::function<void(Component&)>* action = call.action;
                    v.calls.push_back([ref, action] {
                        if (Component* live = ref.get()) (*action)(*live);
                    });
                }
                f.info->set(component, v);
            }
        }
    }
    return made;
}

} // namespace rd::scene_data
