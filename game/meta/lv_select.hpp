#pragma once
// LvSelect: the page selector. Twelve page buttons, of which pages 2 to 12 are usable only once their
// unlock key reads 1, and a way back to the menu.

#include <string_view>

#include "platform/core/behaviour.hpp"
#include "platform/ui/widgets.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class LvSelect : public Behaviour {
public:
    static constexpr std::string_view kClassName = "LvSelect";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<LvSelect>& c);

    Ref<Button> BtnLv1;
    Ref<Button> BtnLv2;
    Ref<Button> BtnLv3;
    Ref<Button> BtnLv4;
    Ref<Button> BtnLv5;
    Ref<Button> BtnLv6;
    Ref<Button> BtnLv7;
    Ref<Button> BtnLv8;
    Ref<Button> BtnLv9;
    Ref<Button> BtnLv10;
    Ref<Button> BtnLv11;
    Ref<Button> BtnLv12;

    void onStart() override;

    void lV1();
    void lV2();
    void lV3();
    void lV4();
    void lV5();
    void lV6();
    void lV7();
    void lV8();
    void lV9();
    void lV10();
    void lV11();
    void lV12();
    void KeMenu();
};

} // namespace rd
