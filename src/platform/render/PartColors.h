#pragma once

#include "platform/core/Component.h"
#include "platform/core/FieldTypes.h"

#include <string>
#include <vector>

namespace sr {

// One recoloured part: the path of a child below the object, as
// GameObject::FindChild reads it ("Body/Torso/Hair"), and its new colour.
struct PartColor {
    static constexpr std::string_view kTypeName = "PartColor";
    static void Reflect(TypeBuilder<PartColor>& t);

    std::string path;
    Color color{1, 1, 1, 1};
};

// Gives one object built from a shared template a look of its own: on
// Awake it sets the MeshRenderer colour of each named part (a roster of
// characters from one model, each with its own hair, skin and clothes).
// A path that names no part, or a part with no renderer, is logged once
// and skipped.
class PartColors : public Component {
public:
    static constexpr std::string_view kTypeName = "PartColors";
    static void Reflect(TypeBuilder<PartColors>& t);

    std::vector<PartColor> parts;

    void Awake() override;
};

}  // namespace sr
