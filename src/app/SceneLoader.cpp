/*
 * Registers LoadScene by name for calls from data, and forwards each call to the world's scene
 * manager.
 */
#include "app/SceneLoader.h"

#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace sr {

void SceneLoader::Reflect(TypeBuilder<SceneLoader>& t) { t.method("LoadScene", &SceneLoader::LoadScene); }

void SceneLoader::LoadScene(std::string name) { world().sceneManager().LoadScene(name); }

}  // namespace sr
