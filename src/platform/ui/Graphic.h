#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <string_view>

namespace sr {

class UiMesh;
struct UiLayout;

// Something an interface object draws: an Image or a Text. Its colour is
// multiplied by `opacity` (what fades animate, so a panel designed at 88%
// keeps its 88% when faded in to 1) and by the tint of the button or toggle
// that uses it as its look.
class Graphic : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "Graphic";
    static void Reflect(TypeBuilder<Graphic>& t);

    Color color;
    bool raycastTarget = true;  // takes pointer presses (and blocks those below)

    float opacity() const { return opacity_; }
    void SetOpacity(float opacity);

    // Set by a Selectable for its pressed and disabled looks.
    Color tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }

    // The colour drawn: colour x tint, alpha x opacity.
    Color DrawColor() const;

    // Appends this graphic's shapes for an object laid out at `layout`.
    virtual void AddTo(UiMesh& mesh, const UiLayout& layout) const = 0;

protected:
    Graphic() = default;

private:
    float opacity_ = 1;
    Color tint_;
};

}  // namespace sr
