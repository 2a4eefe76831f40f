/*
 * Builds a temporary banner out of UI objects: a canvas holding a coloured strip, which holds the
 * text. Only the root is kept across scene loads and timed for removal, and the other two hang
 * below it.
 */
#include "app/StoreNotice.h"

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace sr {

namespace {

constexpr Color kStrip{0.55f, 0.09f, 0.07f, 0.92f};

}  // namespace

// With the problem "is damaged" the text begins "The saved game is damaged: playing on a copy".
std::string StoreNotice::Message(const std::string& problem) {
    std::string message = "The saved game ";
    message.append(problem).append(": playing on a copy, and nothing will be saved this session.");
    return message;
}

GameObject& StoreNotice::Show(World& world, const std::string& problem) {
    GameObject& root = world.CreateGameObject("Store Notice");
    world.DontDestroyOnLoad(root);
    root.AddComponent<Canvas>()->sortingOrder = kSortingOrder;

    GameObject& strip = world.CreateGameObject("Strip");
    strip.SetParent(&root, false);
    auto* rect = strip.AddComponent<RectTransform>();
    // Anchored to both top corners with its pivot on the top edge, the strip spans the full width
    // and hangs 44 units down.
    rect->anchorMin = {0, 1};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 1};
    rect->sizeDelta = {0, 44};
    auto* image = strip.AddComponent<Image>();
    image->color = kStrip;
    // Lets presses reach whatever lies under the strip.
    image->raycastTarget = false;

    GameObject& label = world.CreateGameObject("Text");
    label.SetParent(&strip, false);
    auto* labelRect = label.AddComponent<RectTransform>();
    labelRect->anchorMin = {0, 0};
    labelRect->anchorMax = {1, 1};
    labelRect->sizeDelta = {-40, 0};
    auto* text = label.AddComponent<Text>();
    text->text = Message(problem);
    text->fontSize = 24;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = {1, 1, 1, 1};

    // Destruction is delayed, so the returned reference is good only until kSeconds have passed.
    world.Destroy(&root, kSeconds);
    return root;
}

}  // namespace sr
