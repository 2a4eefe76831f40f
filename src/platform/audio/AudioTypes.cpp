/*
 * Adds AudioSource and AudioListener to the registry the caller passes in, one Register call
 * apiece.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/TypeRegistry.h"

namespace sr {

void RegisterAudioTypes(TypeRegistry& types) {
    types.Register<AudioSource>();
    types.Register<AudioListener>();
}

}  // namespace sr
