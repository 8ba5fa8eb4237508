#pragma once
// The small behaviours on stage objects: ring and health pickups, breakable wood, training zones and
// spinners. The pickups and zones react only to the character, whose colliders carry the tag "Player".

#include <cstdint>
#include <string_view>

#include "platform/core/behaviour.hpp"
#include "platform/ui/widgets.hpp"

namespace rd {

template <class T>
class ClassBuilder;
class Template;

class GetRing : public Behaviour {
public:
    static constexpr std::string_view kClassName = "GetRing";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<GetRing>& c);

    Ref<Object> RING;
    const Template* greenRINGFx = nullptr;
    const Template* RedRINGFx = nullptr;
    int32_t Plus = 0;
    bool green = true;

    void onTriggerEnter(Object& other) override;
};

class GetHealth : public Behaviour {
public:
    static constexpr std::string_view kClassName = "GetHealth";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<GetHealth>& c);

    Ref<Object> Health;
    const Template* HealthRINGFx = nullptr;
    int32_t Plus = 0;

    void onTriggerEnter(Object& other) override;
};

class Kayu : public Behaviour {
public:
    static constexpr std::string_view kClassName = "Kayu";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<Kayu>& c);

    Ref<Object> WoodParticle;
    Ref<Object> Wood;

    void onTriggerEnter(Object& other) override;
    Sequence WoodPar();
};

class TraningBOX : public Behaviour {
public:
    static constexpr std::string_view kClassName = "TraningBOX";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<TraningBOX>& c);

    Ref<Object> Box;
    Ref<Text> TextTraning;

    void onTriggerEnter(Object& other) override;
    void onTriggerExit(Object& other) override;

private:
    void paint(glm::vec4 color);
};

class AutoRotate : public Behaviour {
public:
    static constexpr std::string_view kClassName = "AutoRotate";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<AutoRotate>& c);

    float xspeed = 5; ///< degrees per second about the object's own X axis

    void onUpdate() override;
};

} // namespace rd
