#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <string_view>

namespace sr {

class GameObject;
class Text;

// A chest that gives `rewardCash` and then locks itself for `timeInHours`.
// Locked it shows a live countdown, checked once a second of real time so it
// keeps running while an advert has stopped game time; unlocked it shows the
// collect control. The unlock moment is kept in "UnlockChestTime", so the
// wait carries on across restarts; it trusts the device's clock.
class ChestByTime : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "ChestByTime";
    static void Reflect(TypeBuilder<ChestByTime>& t);

    static constexpr const char* kKey = "UnlockChestTime";

    int rewardCash = 0;
    double timeInHours = 0;
    Ref<GameObject> lockedObject;
    Ref<GameObject> unlockedObject;  // holds the collect control
    Ref<Text> cashDisplayerText;
    Ref<Text> hours;
    Ref<Text> min;
    Ref<Text> sec;
    Ref<Text> chestInfo;
    Ref<Text> recievedCash;

    // Local times, in ticks since 0001-01-01.
    std::int64_t currentDate = 0;
    std::int64_t targetDate = 0;

    bool unlocked() const { return unlocked_; }

    void GetReward();
    void CompairTime();

    void Awake() override;
    void OnEnable() override;

private:
    Routine Timer();
    void StartTimer();
    void Lock();
    std::int64_t NextUnlockUtc() const;
    std::int64_t LockPeriodTicks() const;
    static std::int64_t LocalNow();

    Coroutine timer_;
    bool unlocked_ = false;
};

}  // namespace sr
