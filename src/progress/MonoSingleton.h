#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"

namespace sr {

// Base of the scene-scoped singletons (the gameplay controller, the mission
// directors). Instance() finds the first T on an active object of the loaded
// scenes and keeps it until that object is destroyed; every scene change
// destroys it, so the first read after a reload finds the new scene's one.
// Nothing registers itself and nothing is created on demand: with no such
// object, Instance() is empty and the next read searches again.
template <class T>
class MonoSingleton : public Behaviour {
public:
    static T* Instance() {
        if (!m_Instance) {
            World* world = World::Current();
            m_Instance = world ? world->FindObjectOfType<T>() : nullptr;
        }
        return m_Instance.get();
    }

private:
    // One slot per T for the whole process; a Ref reads empty once its
    // component is destroyed, which is what triggers the next search.
    inline static Ref<T> m_Instance;
};

}  // namespace sr
