/*
 * Folds the desktop and Android back keys into one query.
 */
#include "frontend/BackKey.h"

#include "platform/input/Input.h"

namespace sr {

bool BackKey::Down() { return Input::GetKeyDown("Escape") || Input::GetKeyDown("AC Back"); }

}  // namespace sr
