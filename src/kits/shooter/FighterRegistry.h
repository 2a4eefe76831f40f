#pragma once

#include "platform/core/System.h"

#include <algorithm>
#include <vector>

namespace sr {

class FighterAI;
class World;

// The enabled fighters of a world, so each can find the others without a
// scene search.
class FighterRegistry : public System {
public:
    explicit FighterRegistry(World&) {}
    void Add(FighterAI* f) { fighters_.push_back(f); }
    void Remove(FighterAI* f) { std::erase(fighters_, f); }
    const std::vector<FighterAI*>& fighters() const { return fighters_; }

private:
    std::vector<FighterAI*> fighters_;
};

}  // namespace sr
