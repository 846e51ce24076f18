#pragma once
// IFacebookAdapter: the analytics module's way to Facebook: the SDK's start
// and its advertiser-identifier switch. Main thread only.

namespace QModules::Analytics {

class IFacebookAdapter {
public:
    virtual ~IFacebookAdapter() = default;
    virtual void Initialize() = 0;
    // Called before Initialize, with whether the user allows tracking.
    virtual void SetCollectAdvertiserID(bool collect) = 0;
};

}  // namespace QModules::Analytics
