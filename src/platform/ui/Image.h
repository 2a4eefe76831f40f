#pragma once

#include "platform/core/FieldTypes.h"
#include "platform/ui/Graphic.h"

#include <string_view>
#include <utility>

namespace sr {

// Pictures drawn from code, so no image files ship. Icons are drawn in the
// largest square that fits the rectangle, in the image's colour.
enum class Sprite {
    None,
    RoundedRect,
    Circle,
    Ring,
    Arrow,
    Coin,
    Gun,
    Car,
    Lock,
    Gear,
    Close,
    Play,
    Check,
    Person,
    Smg,
    Rifle,
    ScopedRifle,
    Shotgun,
    Knife,
    Bat,
    Grenade
};

enum class FillMethod { None, Horizontal, Vertical, Radial };

template <>
struct EnumNames<Sprite> {
    static constexpr std::pair<std::string_view, Sprite> values[] = {
        {"None", Sprite::None},   {"RoundedRect", Sprite::RoundedRect}, {"Circle", Sprite::Circle},
        {"Ring", Sprite::Ring},   {"Arrow", Sprite::Arrow},             {"Coin", Sprite::Coin},
        {"Gun", Sprite::Gun},     {"Car", Sprite::Car},                 {"Lock", Sprite::Lock},
        {"Gear", Sprite::Gear},   {"Close", Sprite::Close},             {"Play", Sprite::Play},
        {"Check", Sprite::Check}, {"Person", Sprite::Person},           {"Smg", Sprite::Smg},
        {"Rifle", Sprite::Rifle}, {"ScopedRifle", Sprite::ScopedRifle}, {"Shotgun", Sprite::Shotgun},
        {"Knife", Sprite::Knife}, {"Bat", Sprite::Bat},                 {"Grenade", Sprite::Grenade}};
};

template <>
struct EnumNames<FillMethod> {
    static constexpr std::pair<std::string_view, FillMethod> values[] = {{"None", FillMethod::None},
                                                                         {"Horizontal", FillMethod::Horizontal},
                                                                         {"Vertical", FillMethod::Vertical},
                                                                         {"Radial", FillMethod::Radial}};
};

// What an Image shows, as one value: a list of pictures in data (portraits,
// item icons) is a list of these, and SetPicture puts one on an image.
struct Picture {
    static constexpr std::string_view kTypeName = "Picture";
    static void Reflect(TypeBuilder<Picture>& t);

    Sprite sprite = Sprite::None;
    Color color{1, 1, 1, 1};
};

// A coloured shape: a plain rectangle, a rounded panel with a border, a
// circle, a ring, an arrow or an icon, optionally only partly filled (a
// loading bar, a countdown ring).
class Image : public Graphic {
public:
    static constexpr std::string_view kTypeName = "Image";
    static void Reflect(TypeBuilder<Image>& t);

    Sprite sprite = Sprite::None;
    float cornerRadius = 24;  // reference units, RoundedRect
    float borderWidth = 0;    // reference units: RoundedRect's border, Ring's thickness (0: a fifth of the radius)
    Color borderColor{1, 1, 1, 0x22 / 255.0f};
    FillMethod fillMethod = FillMethod::None;
    // Horizontal fills from the left, Vertical from the bottom, Radial
    // clockwise from the top.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    void SetPicture(const Picture& picture);

    void AddTo(UiMesh& mesh, const UiLayout& layout) const override;

private:
    float fillAmount_ = 1;
};

}  // namespace sr
