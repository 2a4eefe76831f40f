/*
 * Keeps a fixed table of quality presets and one process-wide level that selects the preset in
 * use.
 */
#include "platform/render/QualitySettings.h"

#include "platform/core/Log.h"

#include <atomic>

namespace sr {

namespace {

// A preset's position is its level number: 0 is Low, 2 is High.
constexpr QualityPreset kPresets[] = {
    {"Low", 0.75f, 0, 0, 0, 0, 130, 0.025f, 0.2f, false},
    {"Medium", 1.0f, 1024, 45, 2, 4, 220, 0.015f, 0.12f, false},
    {"High", 1.0f, 1024, 70, 3, 4, 320, 0.008f, 0.07f, true},
};

std::atomic<int> gLevel = QualitySettings::kDefaultLevel;

}  // namespace

int QualitySettings::GetQualityLevel() { return gLevel; }

void QualitySettings::SetQualityLevel(int level) {
    // Refusing levels outside the table keeps gLevel a valid index, which current() relies on as
    // it does no check.
    if (level < 0 || level >= static_cast<int>(std::size(kPresets))) {
        Log::Warn("quality level {} does not exist (0 to {}); keeping level {}", level, std::size(kPresets) - 1,
                  gLevel.load());
        return;
    }
    if (level != gLevel) Log::Info("quality level {} ({})", level, kPresets[level].name);
    gLevel = level;
}

const QualityPreset& QualitySettings::current() { return kPresets[gLevel]; }

std::span<const QualityPreset> QualitySettings::presets() { return kPresets; }

}  // namespace sr
