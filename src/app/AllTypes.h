#pragma once

namespace sr {

class TypeRegistry;

// Every type the game's data may name, from every library the game links.
// Each library contributes one Register<Folder>Types call here.
void RegisterAllTypes(TypeRegistry& types);

}  // namespace sr
