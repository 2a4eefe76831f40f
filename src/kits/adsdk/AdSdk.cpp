/*
 * Gives each advert event a fixed lower-case name.
 */
#include "kits/adsdk/AdSdk.h"

namespace sr {

std::string_view AdEventName(AdEvent event) {
    switch (event) {
        case AdEvent::Closed: return "closed";
        case AdEvent::Finished: return "finished";
        case AdEvent::Clicked: return "clicked";
        case AdEvent::Loaded: return "loaded";
        case AdEvent::Shown: return "shown";
        case AdEvent::ShowFailed: return "show failed";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "unknown";
}

}  // namespace sr
