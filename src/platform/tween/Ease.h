#pragma once

#include "platform/core/FieldTypes.h"

#include <string_view>
#include <utility>

namespace sr {

// The curves of the interface's animations, from the tweeny library. The
// back eases overshoot by the classic 1.70158 (about 10 %).
enum class Ease { Linear, InOutCubic, OutBack, InBack };

template <>
struct EnumNames<Ease> {
    static constexpr std::pair<std::string_view, Ease> values[] = {
        {"Linear", Ease::Linear}, {"InOutCubic", Ease::InOutCubic}, {"OutBack", Ease::OutBack}, {"InBack", Ease::InBack}};
};

// The eased progress at `t` in 0..1: 0 at 0 and 1 at 1 for every curve.
float EaseValue(Ease ease, float t);

}  // namespace sr
