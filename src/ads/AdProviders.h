#pragma once

#include <filesystem>

namespace sr {

class World;

// Installs the world's advert provider named by the settings file (house
// adverts from assets/ads/cards.json, or none) and the analytics queue in
// <dataDir>/analytics.sqlite. Throws DataError for a bad settings file.
void InstallAdProviders(World& world, const std::filesystem::path& dataDir);

}  // namespace sr
