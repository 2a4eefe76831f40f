#pragma once

#include "platform/core/AsyncOperation.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <memory>
#include <string>
#include <string_view>

namespace sr {

class Image;
class Text;

// A loading screen: after a delay it starts an asynchronous scene load, asks
// for an interstitial, and shows the load's progress as a filled bar and a
// percentage ("90 %"). It destroys its own object once the load is done.
class Loading : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "Loading";
    static void Reflect(TypeBuilder<Loading>& t);

    Ref<Image> loadingBar;      // may be unset
    Ref<Text> LoadingCounter;   // may be unset
    std::shared_ptr<AsyncOperation> a;  // the load shown; empty until one starts here

    // Activate this screen, then load after `delay` seconds of game time.
    // Both return at once; even a delay of 0 starts the load on a later step.
    void LoadLevel(std::string level, float delay);
    void LoadLevel(int level, float delay);

    // The counter's text for a progress of 0 to 1: the percentage in the
    // shortest float form, cut to four characters, then " %".
    static std::string CounterText(float progress);

    void OnEnable() override;
    void Update() override;

private:
    Routine LoadByName(std::string level, float delay);
    Routine LoadByIndex(int level, float delay);
};

}  // namespace sr
