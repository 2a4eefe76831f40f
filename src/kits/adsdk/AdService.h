#pragma once

#include "kits/adsdk/AdSdk.h"
#include "platform/core/System.h"

#include <memory>

namespace sr {

// The world's advert provider. The app installs the configured one; until
// then (a tool, a scene run on its own) it is NoAdverts. Events reach the
// game at the start of each frame, before any Update.
class AdService : public System {
public:
    explicit AdService(World& world);
    ~AdService() override;

    int order() const override { return -50; }
    void BeginFrame(World& world) override;

    void Install(std::unique_ptr<AdSdk> sdk);
    AdSdk& sdk() { return *sdk_; }

    // The current world's provider.
    static AdSdk& Sdk();

private:
    std::unique_ptr<AdSdk> sdk_;
};

}  // namespace sr
