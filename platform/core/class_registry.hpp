#pragma once
// ClassRegistry: every component class a scene file may name, with its fields and button actions.
// Each class registers itself beside its definition:
//
//   class GetRing : public Behaviour {
//   public:
//       static constexpr std::string_view kClassName = "GetRing";
//       static void describe(ClassBuilder<GetRing>& c) {
//           c.field("RING", &GetRing::RING).field("greenRINGFx", &GetRing::greenRINGFx).field("green", &GetRing::green);
//       }
//       ...
//   };
//
// and the game lists its classes once (registry.add<GetRing>()). The loader binds scene data to fields
// by name and checks kinds: a field of type Ref<Text> takes the name of an object that carries a Text.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/animation_clip.hpp"
#include "platform/core/assets.hpp"
#include "platform/core/check.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"

namespace rd {

class Template;

/// What a field holds, as the scene file spells it.
enum class FieldKind {
    Bool,         ///< true / false
    Int,          ///< integer within 32 bits
    Float,        ///< number
    String,       ///< text
    Vec2,         ///< [x, y]
    Vec3,         ///< [x, y, z]
    Color,        ///< [r, g, b, a], 0..1
    Object,       ///< name of an object of the scene (or one kept alive)
    Component,    ///< name of an object that carries the component class in `componentClass`
    Template,     ///< name of a template
    Sound,        ///< sound asset name
    Texture,      ///< texture asset name
    Sprite,       ///< sprite asset name
    TextureList,  ///< [texture asset names]
    SpriteList,   ///< [sprite asset names]
    StringList,   ///< [texts]
    ObjectList,   ///< [object names]
    Mesh,         ///< mesh asset name
    Choice,       ///< one of the texts in FieldInfo::choices
    ClipList,     ///< [{"name", "length", "loop", "layer", "speed"}]
    Actions,      ///< [{"object", "component", "action"}]: button actions to call
};

/// A parsed, checked field value, handed to a field's setter while the scene is built.
struct FieldValue {
    bool b = false;
    int32_t i = 0;
    float f = 0;
    std::string s;
    glm::vec4 v{0.0f};
    std::vector<std::string> list;
    Object* object = nullptr;               ///< Object / Component kinds
    std::vector<Object*> objects;           ///< ObjectList
    const Template* templ = nullptr;        ///< Template kind
    std::vector<AnimationClip> clips;       ///< ClipList
    std::vector<std::function<void()>> calls; ///< Actions: each calls one action, skipped once its target is gone
};

struct FieldInfo {
    std::string name;
    FieldKind kind;
    std::string componentClass; ///< for Component fields: the class the named object must carry
    std::vector<std::string> choices; ///< for Choice fields: the texts allowed, FieldValue::i is the index
    /// Finds the component on the object (for Component fields); nullptr when it lacks one.
    std::function<Component*(Object&)> findComponent;
    std::function<void(Component&, const FieldValue&)> set;
    /// Values of the right kind the field still refuses (none when empty), and what the loader's error
    /// says it takes instead.
    std::function<bool(const FieldValue&)> accepts;
    std::string takes;
};

struct ClassInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> make;
    std::vector<FieldInfo> fields;
    std::map<std::string, std::function<void(Component&)>, std::less<>> actions;
    /// The class keeps its object alive across scene loads; lets a whole-game check accept references
    /// from other scenes to such objects.
    bool keepsAlive = false;

    const FieldInfo* field(std::string_view n) const {
        for (auto& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
};

/// Maps a member type to the field kind the loader expects for it.
template <class M>
struct FieldKindOf;
template <> struct FieldKindOf<bool> { static constexpr FieldKind kind = FieldKind::Bool; };
template <> struct FieldKindOf<int32_t> { static constexpr FieldKind kind = FieldKind::Int; };
template <> struct FieldKindOf<float> { static constexpr FieldKind kind = FieldKind::Float; };
template <> struct FieldKindOf<std::string> { static constexpr FieldKind kind = FieldKind::String; };
template <> struct FieldKindOf<glm::vec2> { static constexpr FieldKind kind = FieldKind::Vec2; };
template <> struct FieldKindOf<glm::vec3> { static constexpr FieldKind kind = FieldKind::Vec3; };
template <> struct FieldKindOf<glm::vec4> { static constexpr FieldKind kind = FieldKind::Color; };
template <> struct FieldKindOf<Ref<Object>> { static constexpr FieldKind kind = FieldKind::Object; };
template <> struct FieldKindOf<const Template*> { static constexpr FieldKind kind = FieldKind::Template; };
template <> struct FieldKindOf<SoundClip> { static constexpr FieldKind kind = FieldKind::Sound; };
template <> struct FieldKindOf<TextureAsset> { static constexpr FieldKind kind = FieldKind::Texture; };
template <> struct FieldKindOf<SpriteAsset> { static constexpr FieldKind kind = FieldKind::Sprite; };
template <> struct FieldKindOf<std::vector<TextureAsset>> { static constexpr FieldKind kind = FieldKind::TextureList; };
template <> struct FieldKindOf<std::vector<SpriteAsset>> { static constexpr FieldKind kind = FieldKind::SpriteList; };
template <> struct FieldKindOf<std::vector<std::string>> { static constexpr FieldKind kind = FieldKind::StringList; };
template <> struct FieldKindOf<std::vector<Ref<Object>>> { static constexpr FieldKind kind = FieldKind::ObjectList; };
template <> struct FieldKindOf<std::vector<AnimationClip>> { static constexpr FieldKind kind = FieldKind::ClipList; };

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : m_info(info) {}

    /// A public field of the class, bound by name.
    template <class M>
    ClassBuilder& field(std::string_view name, M T::*member) {
        FieldInfo f;
        f.name = std::string(name);
        if constexpr (isRef<M>::value) {
            using C = typename isRef<M>::target;
            if constexpr (std::is_same_v<C, Object>) {
                f.kind = FieldKind::Object;
                f.set = [member](Component& c, const FieldValue& v) {
                    static_cast<T&>(c).*member = v.object ? v.object->ref() : Ref<Object>();
                };
            } else if constexpr (std::is_same_v<C, Transform>) {
                f.kind = FieldKind::Object; // a transform is named by its object
                f.set = [member](Component& c, const FieldValue& v) {
                    static_cast<T&>(c).*member =
                        v.object ? v.object->refTo(&v.object->transform()) : Ref<Transform>();
                };
            } else {
                f.kind = FieldKind::Component;
                f.componentClass = componentClassName<C>();
                f.findComponent = [](Object& o) -> Component* { return o.component<C>(); };
                f.set = [member](Component& c, const FieldValue& v) {
                    C* target = v.object ? v.object->component<C>() : nullptr;
                    static_cast<T&>(c).*member = target ? v.object->refTo(target) : Ref<C>();
                };
            }
        } else {
            f.kind = FieldKindOf<M>::kind;
            f.set = [member](Component& c, const FieldValue& v) { assign(static_cast<T&>(c).*member, v); };
        }
        m_info.fields.push_back(std::move(f));
        return *this;
    }

    /// A value the scene data sets through a function (engine components with private state).
    template <class V>
    ClassBuilder& property(std::string_view name, std::function<void(T&, const V&)> setter) {
        FieldInfo f;
        f.name = std::string(name);
        f.kind = FieldKindOf<V>::kind;
        f.set = [setter](Component& c, const FieldValue& v) {
            V value{};
            assign(value, v);
            setter(static_cast<T&>(c), value);
        };
        m_info.fields.push_back(std::move(f));
        return *this;
    }

    /// A value the scene data sets through a function given the checked value, for kinds a member type
    /// does not imply (a mesh name held in a std::string, button actions).
    ClassBuilder& custom(std::string_view name, FieldKind kind, std::function<void(T&, const FieldValue&)> setter) {
        RD_CHECK(kind != FieldKind::Component && kind != FieldKind::Choice, "use field() or choice() for this kind");
        FieldInfo f;
        f.name = std::string(name);
        f.kind = kind;
        f.set = [setter](Component& c, const FieldValue& v) { setter(static_cast<T&>(c), v); };
        m_info.fields.push_back(std::move(f));
        return *this;
    }

    /// A field the scene data sets by one of a few texts, e.g. choice("kind", &RigidBody::kind,
    /// {{"dynamic", BodyKind::Dynamic}, {"static", BodyKind::Static}}).
    template <class E>
    ClassBuilder& choice(std::string_view name, E T::*member, std::vector<std::pair<std::string, E>> options) {
        FieldInfo f;
        f.name = std::string(name);
        f.kind = FieldKind::Choice;
        std::vector<E> values;
        for (auto& [text, value] : options) {
            f.choices.push_back(text);
            values.push_back(value);
        }
        f.set = [member, values](Component& c, const FieldValue& v) {
            static_cast<T&>(c).*member = values[static_cast<std::size_t>(v.i)];
        };
        m_info.fields.push_back(std::move(f));
        return *this;
    }

    /// Narrows the field added last to the values `accepts` takes; `takes` names them in the loader's
    /// error ("an integer from 1 up").
    ClassBuilder& only(std::string takes, std::function<bool(const FieldValue&)> accepts) {
        RD_CHECK(!m_info.fields.empty(), "only() narrows the field added before it");
        m_info.fields.back().takes = std::move(takes);
        m_info.fields.back().accepts = std::move(accepts);
        return *this;
    }

    /// A button action: a public operation without arguments that interface buttons may be bound to.
    ClassBuilder& action(std::string_view name, void (T::*fn)()) {
        m_info.actions.emplace(std::string(name), [fn](Component& c) { (static_cast<T&>(c).*fn)(); });
        return *this;
    }

    /// Marks the class as one that keeps its own object alive across scene loads.
    ClassBuilder& keepsAlive() {
        m_info.keepsAlive = true;
        return *this;
    }

private:
    template <class M>
    struct isRef : std::false_type {};
    template <class C>
    struct isRef<Ref<C>> : std::true_type {
        using target = C;
    };

    template <class C>
    static std::string componentClassName() {
        if constexpr (requires { C::kClassName; }) return std::string(C::kClassName);
        else return std::string(C().className());
    }

    static void assign(bool& m, const FieldValue& v) { m = v.b; }
    static void assign(int32_t& m, const FieldValue& v) { m = v.i; }
    static void assign(float& m, const FieldValue& v) { m = v.f; }
    static void assign(std::string& m, const FieldValue& v) { m = v.s; }
    static void assign(glm::vec2& m, const FieldValue& v) { m = glm::vec2(v.v); }
    static void assign(glm::vec3& m, const FieldValue& v) { m = glm::vec3(v.v); }
    static void assign(glm::vec4& m, const FieldValue& v) { m = v.v; }
    static void assign(const Template*& m, const FieldValue& v) { m = v.templ; }
    static void assign(SoundClip& m, const FieldValue& v) { m = SoundClip{v.s}; }
    static void assign(TextureAsset& m, const FieldValue& v) { m = TextureAsset{v.s}; }
    static void assign(SpriteAsset& m, const FieldValue& v) { m = SpriteAsset{v.s}; }
    static void assign(std::vector<std::string>& m, const FieldValue& v) { m = v.list; }
    static void assign(std::vector<TextureAsset>& m, const FieldValue& v) {
        m.clear();
        for (auto& s : v.list) m.push_back(TextureAsset{s});
    }
    static void assign(std::vector<SpriteAsset>& m, const FieldValue& v) {
        m.clear();
        for (auto& s : v.list) m.push_back(SpriteAsset{s});
    }
    static void assign(std::vector<Ref<Object>>& m, const FieldValue& v) {
        m.clear();
        for (Object* o : v.objects) m.push_back(o ? o->ref() : Ref<Object>());
    }
    static void assign(std::vector<AnimationClip>& m, const FieldValue& v) { m = v.clips; }

    ClassInfo& m_info;
};

class ClassRegistry {
public:
    /// Registers T under T::kClassName with the fields and actions of T::describe.
    template <class T>
    void add() {
        add<T>([](ClassBuilder<T>& c) { T::describe(c); });
    }
    /// Registers T under T::kClassName with the fields and actions `describe` gives it (classes that
    /// cannot carry a describe of their own, such as the engine's components).
    template <class T, class Describe>
    void add(Describe describe) {
        auto info = std::make_unique<ClassInfo>();
        info->name = std::string(T::kClassName);
        info->make = [] { return std::make_unique<T>(); };
        ClassBuilder<T> builder(*info);
        describe(builder);
        RD_CHECK(!m_classes.contains(info->name), "a class is registered twice");
        m_classes.emplace(info->name, std::move(info));
    }
    /// The class registered under this name, or nullptr.
    const ClassInfo* find(std::string_view name) const {
        auto it = m_classes.find(name);
        return it == m_classes.end() ? nullptr : it->second.get();
    }
    const std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>>& classes() const { return m_classes; }

private:
    std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> m_classes;
};

/// Registers the engine's own components (Renderer, Collider, Text, Button, ...).
void registerEngineComponents(ClassRegistry& registry);

} // namespace rd
