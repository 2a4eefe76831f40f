/*
 * Registers the click handler by name; its empty body is in the header.
 */
#include "frontend/ShowLeaderBoard.h"

#include "platform/core/TypeRegistry.h"

namespace sr {

void ShowLeaderBoard::Reflect(TypeBuilder<ShowLeaderBoard>& t) { t.method("Clicked", &ShowLeaderBoard::Clicked); }

}  // namespace sr
