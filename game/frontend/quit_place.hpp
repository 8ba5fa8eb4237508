#pragma once
// QuitPlace: keeps a quit button only where the application can end itself. In a browser page a quit
// would only stop the frames and leave a frozen picture (the browser's own tab controls close a page),
// so there the button's object hides when its screen starts.

#include <string_view>

#include "platform/core/behaviour.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class QuitPlace : public Behaviour {
public:
    static constexpr std::string_view kClassName = "QuitPlace";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<QuitPlace>& c);

    void onStart() override;
};

} // namespace rd
