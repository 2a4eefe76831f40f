#pragma once

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

#include <filesystem>

namespace sr::fuzz {

// One headless world for every input of a run, with the engine's component
// types registered, over the game's real assets (so data may name real
// templates). The log is kept quiet: millions of inputs each earn an error.
World& SharedWorld();
// Silences the log: millions of inputs each earn an error line.
void QuietLog();
// A folder of this process's own for files a target writes.
const std::filesystem::path& ScratchDirectory();

}  // namespace sr::fuzz
