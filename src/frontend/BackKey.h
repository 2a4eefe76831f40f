#pragma once

namespace sr {

// The "go back" key: Escape on a desktop, the system back button on Android
// (which SDL reports as the "AC Back" key).
class BackKey {
public:
    static bool Down();
};

}  // namespace sr
