#pragma once
// EmptyUserData: the record of a tracker that attaches nothing to events.

#include "analytics/AUserData.h"

namespace QModules::Analytics {

class EmptyUserData final : public AUserData {
public:
    void InitializeUserData() override {}
    [[nodiscard]] bool IsValid() const override { return true; }
    void Populate(AnalyticsDictionary& /*dictionary*/) const override {}

protected:
    void WriteFields(Engine::Json& /*json*/) const override {}
    void ReadFields(Engine::JsonReader& /*reader*/) override {}
};

}  // namespace QModules::Analytics
