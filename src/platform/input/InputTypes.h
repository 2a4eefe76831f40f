#pragma once

namespace sr {

class TypeRegistry;

// The input module's components and records: InputScript and InputEvent.
void RegisterInputTypes(TypeRegistry& types);

}  // namespace sr
