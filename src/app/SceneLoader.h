#pragma once

#include "platform/core/Component.h"

#include <string>
#include <string_view>

namespace sr {

// Lets data change scenes: a button's onClick or a scripted timed call names
// a build-list scene, and the swap happens at the end of that frame. An
// unknown name is logged and the current scene stays.
class SceneLoader : public Component {
public:
    static constexpr std::string_view kTypeName = "SceneLoader";
    static void Reflect(TypeBuilder<SceneLoader>& t);

    void LoadScene(std::string name);
};

}  // namespace sr
