#pragma once
// TraningBOX: a training zone: its box and hint turn green while the character is inside, white again
// when it leaves.

#include <string_view>

#include "platform/core/behaviour.hpp"
#include "platform/ui/widgets.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class TraningBOX : public Behaviour {
public:
    static constexpr std::string_view kClassName = "TraningBOX";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<TraningBOX>& c);

    /// The zone's box, green while the character is inside (scene data).
    Ref<Object> Box;
    /// The zone's hint, coloured with the box (scene data).
    Ref<Text> TextTraning;

    void onTriggerEnter(Object& other) override;
    void onTriggerExit(Object& other) override;

private:
    void paint(glm::vec4 color);
};

} // namespace rd
