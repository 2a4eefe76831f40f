/*
 * Writes a log line at Initialize, the only call with an effect.
 */
#include "kits/adsdk/NoAdverts.h"

#include "platform/core/Log.h"

namespace sr {

void NoAdverts::Initialize() { Log::Info("adverts: this build shows none"); }

}  // namespace sr
