/*
 * Declares the function that adds the audio types to a TypeRegistry.
 */
#pragma once

namespace sr {

class TypeRegistry;

void RegisterAudioTypes(TypeRegistry& types);

}  // namespace sr
