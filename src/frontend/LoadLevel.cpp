/*
 * Waits out a fixed delay after Start, then loads the main menu scene by its index.
 */
#include "frontend/LoadLevel.h"

#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "progress/Constants.h"

namespace sr {

// Invoke in Start uses this same string, so change both together.
void LoadLevel::Reflect(TypeBuilder<LoadLevel>& t) { t.method("nextLevel", &LoadLevel::nextLevel); }

void LoadLevel::Start() { Invoke("nextLevel", kDelay); }

void LoadLevel::nextLevel() { world().sceneManager().LoadScene(static_cast<int>(Constants::Scene::MainMenu)); }

}  // namespace sr
