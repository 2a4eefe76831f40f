/*
 * Turns linear progress into eased progress by running the chosen tweeny curve from 0 to 1.
 */
#include "platform/tween/Ease.h"

#include <tweeny/easing.h>

#include <algorithm>

namespace sr {

float EaseValue(Ease ease, float t) {
    // Limits the input only: between the ends InBack still dips below 0 and OutBack rises above 1.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return tweeny::easing::linear.run(t, 0.0f, 1.0f);
        case Ease::InOutCubic: return tweeny::easing::cubicInOut.run(t, 0.0f, 1.0f);
        case Ease::OutBack: return tweeny::easing::backOut.run(t, 0.0f, 1.0f);
        case Ease::InBack: return tweeny::easing::backIn.run(t, 0.0f, 1.0f);
    }
    return t;
}

}  // namespace sr
