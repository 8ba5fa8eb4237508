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

    /// Page 1's button, always usable (scene data).
    Ref<Button> BtnLv1;
    /// Page 2's button, usable once its unlock key reads 1 (scene data).
    Ref<Button> BtnLv2;
    /// Page 3's button, usable once its unlock key reads 1 (scene data).
    Ref<Button> BtnLv3;
    /// Page 4's button, usable once its unlock key reads 1 (scene data).
    Ref<Button> BtnLv4;
    /// Page 5's button, usable once its unlock key reads 1 (scene data).
    Ref<Button> BtnLv5;
    /// Page 6's button, usable once its unlock key reads 1 (scene data).
    Ref<Button> BtnLv6;
    /// Page 7's button, usable once its unlock key reads 1 (scene data).
    Ref<Button> BtnLv7;
    /// Page 8's button, usable once its unlock key reads 1 (scene data).
    Ref<Button> BtnLv8;
    /// Page 9's button, usable once its unlock key reads 1 (scene data).
    Ref<Button> BtnLv9;
    /// Page 10's button, usable once its unlock key reads 1 (scene data).
    Ref<Button> BtnLv10;
    /// Page 11's button, usable once its unlock key reads 1 (scene data).
    Ref<Button> BtnLv11;
    /// Page 12's button, usable once its unlock key reads 1 (scene data).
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
