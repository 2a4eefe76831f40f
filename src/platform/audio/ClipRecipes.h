#pragma once

#include <vector>

// How each of the game's sounds is made, as float samples at
// dsp::kSampleRate. Every recipe is deterministic: noise comes from fixed seeds.
namespace sr::recipes {

std::vector<float> Gunshot();
std::vector<float> Hit();
std::vector<float> Death();
std::vector<float> Explosion();
// One second of engine hum at idle revs that loops seamlessly; revs raise its pitch.
std::vector<float> Engine();
// One second of tyre squeal that loops seamlessly, for a sliding car.
std::vector<float> Skid();
std::vector<float> Pickup();
std::vector<float> Click();
// Music beds of four bars each whose note tails wrap around, so they loop seamlessly.
std::vector<float> MenuMusic();
std::vector<float> CityMusic();

}  // namespace sr::recipes
