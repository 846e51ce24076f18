#pragma once
// SafeAreaContainer: stretches its rectangle over its parent's and insets
// each followed side by the device's unsafe border (see ASafeArea). The
// container drives its anchors and corner offsets; other code should not
// set them.

#include "safearea/ASafeArea.h"

namespace QModules::SafeArea {

class SafeAreaContainer final : public ASafeArea {
protected:
    // Anchors the rectangle to the parent's lower-left and upper-right corners.
    void Prepare() override;
    // Lower-left corner offset (left, bottom), upper-right (-right, -top);
    // then the layout below the rectangle is rebuilt.
    void UpdateAnchors() override;
};

}  // namespace QModules::SafeArea
