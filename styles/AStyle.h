#pragma once
// AStyle: a designer-edited asset describing one aspect of a control's look.
//
// Styles are immutable values shared by every stylizer that shows them
// (std::shared_ptr<const T>; nullptr is "no style"). A style only carries
// data; its stylizer knows how to push it into the graphics.

namespace QModules::Stylizer {

class AStyle {
public:
    virtual ~AStyle() = default;

protected:
    AStyle() = default;
    AStyle(const AStyle&) = default;
    AStyle& operator=(const AStyle&) = default;
};

}  // namespace QModules::Stylizer
