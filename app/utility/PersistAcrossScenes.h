#pragma once
// PersistAcrossScenes: keeps its object's tree (from the root down) when the
// loaded scenes are replaced. The content puts it on the objects that must
// outlive a scene change, like the application object.

#include "engine/core/Component.h"

namespace GameTemplate::Utility {

class PersistAcrossScenes final : public Engine::Component {
protected:
    void Awake() override;
};

}  // namespace GameTemplate::Utility
