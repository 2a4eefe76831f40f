/*
 * Runs a lock period against the device clock and pays out cash when the chest is collected. The
 * unlock moment is stored as UTC, while targetDate and currentDate hold local ticks so that they
 * can be compared directly. Awake sets targetDate before the timer first needs it; Timer then
 * calls CompairTime once a second until the target has passed. GetReward pays, stores the next
 * moment and starts the timer again.
 */
#include "shop/ChestByTime.h"

#include "frontend/GenericPopup.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/TypeRegistry.h"
#include "platform/device/DeviceClock.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"
#include "progress/PlayerCash.h"
#include "shop/PackedDateTime.h"

#include <cmath>

namespace sr {

namespace {

constexpr std::int64_t kTicksPerSecond = DeviceClock::kTicksPerSecond;

void SetText(const Ref<Text>& text, const std::string& value) {
    if (text) text->text = value;
}

void SetActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void ChestByTime::Reflect(TypeBuilder<ChestByTime>& t) {
    t.field("rewardCash", &ChestByTime::rewardCash)
        .field("timeInHours", &ChestByTime::timeInHours)
        .field("lockedObject", &ChestByTime::lockedObject)
        .field("unlockedObject", &ChestByTime::unlockedObject)
        .field("cashDisplayerText", &ChestByTime::cashDisplayerText)
        .field("hours", &ChestByTime::hours)
        .field("min", &ChestByTime::min)
        .field("sec", &ChestByTime::sec)
        .field("chestInfo", &ChestByTime::chestInfo)
        .field("recievedCash", &ChestByTime::recievedCash)
        .state("currentDate", &ChestByTime::currentDate)
        .state("targetDate", &ChestByTime::targetDate)
        .state("unlocked", &ChestByTime::unlocked_)
        .method("GetReward", &ChestByTime::GetReward);
}

// Carries the same local offset that is added to targetDate; comparing a UTC value with it would
// shift the unlock by the time zone.
std::int64_t ChestByTime::LocalNow() { return DeviceClock::UtcNowTicks() + DeviceClock::LocalOffsetTicks(); }

// The hours may be fractional: 0.5 gives 1800 seconds' worth of ticks, rounded to the nearest tick
// instead of cut off.
std::int64_t ChestByTime::LockPeriodTicks() const {
    return static_cast<std::int64_t>(std::llround(timeInHours * 3600.0 * static_cast<double>(kTicksPerSecond)));
}

// Stored in UTC: a change of time zone between runs leaves the moment where it was.
std::int64_t ChestByTime::NextUnlockUtc() const { return DeviceClock::UtcNowTicks() + LockPeriodTicks(); }

// Starts a full period from now without paying anything. The store gets the UTC moment and
// targetDate the same moment in local time.
void ChestByTime::Lock() {
    const std::int64_t utcTarget = NextUnlockUtc();
    Prefs::SetString(kKey, PackedDateTime::Write(utcTarget));
    targetDate = utcTarget + DeviceClock::LocalOffsetTicks();
}

// Resumes the stored wait when it can be read; a missing or unreadable value starts a new period,
// which also overwrites the bad text.
void ChestByTime::Awake() {
    std::optional<std::int64_t> stored;
    if (Prefs::HasKey(kKey)) {
        const std::string text = Prefs::GetString(kKey);
        stored = PackedDateTime::Read(text);
        // The quoted text is cut to 40 characters so that a long damaged value cannot flood the
        // log.
        if (!stored)
            Log::Warn("chest: \"{}\" holds \"{}\", which is not a moment; starting a fresh lock period", kKey,
                      text.size() > 40 ? text.substr(0, 40) + "..." : text);
    }
    if (stored) targetDate = *stored + DeviceClock::LocalOffsetTicks();
    else Lock();
    // The chest starts in its locked look even when the moment has already passed; the first
    // CompairTime then switches it.
    SetActive(lockedObject, true);
    SetActive(unlockedObject, false);
}

// A deactivated object loses its timed sequences, so the countdown starts
// again whenever the chest comes back into view.
void ChestByTime::OnEnable() { StartTimer(); }

void ChestByTime::StartTimer() {
    // Stopping the earlier countdown keeps two Timer loops from running side by side after a
    // second OnEnable or a collected reward.
    if (timer_) StopCoroutine(timer_);
    unlocked_ = false;
    timer_ = StartCoroutine(Timer());
}

// The check comes before the wait, so the texts do not stay stale for a second after a start, and
// the break avoids one last wait once the chest is open.
Routine ChestByTime::Timer() {
    while (!unlocked_) {
        CompairTime();
        if (unlocked_) break;
        co_await WaitForSecondsRealtime(1);
    }
}

void ChestByTime::CompairTime() {
    currentDate = LocalNow();
    const std::string amount = std::to_string(rewardCash);
    // The comparison is strict: at the exact target moment the chest is still locked and shows 0
    // seconds left.
    if (targetDate < currentDate) {
        unlocked_ = true;
        SetActive(lockedObject, false);
        SetActive(unlockedObject, true);
        std::string info = "Get ";
        info += amount;
        info += " cash Now.";
        SetText(chestInfo, info);
        std::string receive = "Recieve ";
        receive += amount;
        receive += " cash";
        SetText(recievedCash, receive);
        SetText(cashDisplayerText, amount + " $");
        return;
    }
    // Integer division drops the part of a second. With 3725 seconds left the texts read 1, 2 and
    // 5, without leading zeros.
    const std::int64_t seconds = (targetDate - currentDate) / kTicksPerSecond;
    const std::string h = std::to_string(seconds / 3600 % 24);
    const std::string m = std::to_string(seconds / 60 % 60);
    const std::string s = std::to_string(seconds % 60);
    SetText(hours, h);
    SetText(min, m);
    SetText(sec, s);
    std::string info = "Get ";
    info += amount;
    info += " cash in ";
    info += h;
    info += " : ";
    info += m;
    info += " : ";
    info += s;
    info += " .";
    SetText(chestInfo, info);
}

void ChestByTime::GetReward() {
    // Paid and locked again in one commit: a kill between the two would
    // otherwise leave the reward paid with the chest still open to pay it again.
    const std::int64_t utcTarget = NextUnlockUtc();
    // The sum is widened to 64 bits before the reward is added, so it cannot wrap before SetWith
    // clamps it.
    if (!PlayerCash::SetWith(static_cast<std::int64_t>(PlayerCash::Get()) + rewardCash,
                             {{kKey, PackedDateTime::Write(utcTarget)}})) {
        // Returning here leaves targetDate and both objects untouched, so the chest stays open for
        // another try.
        Log::Error("chest: the reward could not be saved; it stays to collect");
        GenericPopup::ShowNotice("NOT SAVED", "The reward could not be saved. It is still in the chest.");
        return;
    }
    // Changed only after the commit succeeded, so the countdown in memory matches the stored
    // moment.
    targetDate = utcTarget + DeviceClock::LocalOffsetTicks();
    SetActive(lockedObject, true);
    SetActive(unlockedObject, false);
    // Timer ended when the chest unlocked; StartTimer clears unlocked_ and begins a new loop.
    StartTimer();
}

}  // namespace sr
