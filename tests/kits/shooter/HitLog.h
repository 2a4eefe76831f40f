#pragma once

#include "kits/shooter/HitReceiver.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

#include <vector>

namespace sr::test {

// A second hit receiver beside health, standing in for a game component
// that listens to the same hits.
class HitLog : public Behaviour, public HitReceiver {
public:
    static constexpr std::string_view kTypeName = "HitLog";
    static void Reflect(TypeBuilder<HitLog>&) {}
    void OnHit(const HitRecord& hit) override { hits.push_back(hit); }
    std::vector<HitRecord> hits;
};

}  // namespace sr::test
