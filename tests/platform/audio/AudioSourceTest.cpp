#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/DataError.h"
#include "support/TestWorld.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace sr::test {
namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() { RegisterAudioTypes(world.types); }
    AudioSystem& audio() { return world.world().GetSystem<AudioSystem>(); }
    AudioSource& Source(std::string_view path) { return *world.Find(path).GetComponent<AudioSource>(); }
    // The volume of a source's first channel, checked against the mixer's own when a device is open.
    int Volume(const AudioSource& s) {
        std::vector<int> channels = audio().ChannelsOf(s);
        if (channels.empty()) return -1;
        int v = audio().ChannelVolume(channels.front());
        if (audio().deviceOpen()) {
            EXPECT_EQ(Mix_Volume(channels.front(), -1), v);
        }
        return v;
    }
    TestWorld world;
};

TEST_F(AudioSourceTest, MasterVolumeReachesEverySoundingChannel) {
    world.Load("audio/street.json");
    world.Step();
    AudioSource& radio = Source("/Radio");
    AudioSource& gun = Source("/Gun");
    gun.PlayOneShot("synth:gunshot", 0.5f);  // 4 m away, logarithmic from 1 m: a quarter
    world.Step();
    ASSERT_TRUE(radio.isPlaying());
    EXPECT_FALSE(gun.isPlaying());  // one-shots are not the source's own clip
    EXPECT_EQ(Volume(radio), 64);
    EXPECT_EQ(Volume(gun), 16);

    AudioListener::SetVolume(0);
    for (const char* path : {"/Radio", "/Car", "/Gun"}) EXPECT_EQ(Volume(Source(path)), 0) << path;
    world.Step();
    EXPECT_EQ(Volume(radio), 0);
    EXPECT_TRUE(radio.isPlaying());  // silenced, not stopped

    AudioListener::SetVolume(0.5f);
    EXPECT_EQ(Volume(radio), 32);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.5f);
    // The master volume belongs to the world, not the scene.
    world.Load("audio/street.json");
    world.Step();
    EXPECT_EQ(Volume(Source("/Radio")), 32);
}

TEST_F(AudioSourceTest, ThreeDimensionalSoundsFadeWithDistanceToTheListener) {
    struct Case {
        RolloffMode mode;
        float blend, distance;
        int volume;
    };
    const Case cases[] = {
        {RolloffMode::Linear, 1, 1, 128},      // inside minDistance
        {RolloffMode::Linear, 1, 26, 64},      // half way from 2 to 50
        {RolloffMode::Linear, 1, 50, 0},       // at maxDistance
        {RolloffMode::Linear, 1, 80, 0},       // beyond
        {RolloffMode::Linear, 0.5f, 26, 96},   // half 3D: half of the fall-off
        {RolloffMode::Logarithmic, 1, 8, 32},  // 2 / 8
        {RolloffMode::Logarithmic, 1, 100, 5},  // no quieter than at maxDistance: 2 / 50
        {RolloffMode::Logarithmic, 0, 100, 128},  // 2D ignores distance
    };
    world.Load("audio/street.json");
    world.Step();
    AudioSource& car = Source("/Car");
    for (const Case& c : cases) {
        car.rolloffMode = c.mode;
        car.spatialBlend = c.blend;
        car.transform().SetLocalPosition(vec3(0, 0, c.distance));
        world.Step();
        EXPECT_EQ(Volume(car), c.volume) << int(c.mode) << " blend " << c.blend << " at " << c.distance;
    }
    // Without a listener nothing fades.
    world.world().Destroy(&world.Find("/Camera"));
    world.Step(2);
    EXPECT_EQ(Volume(car), 128);
}

TEST_F(AudioSourceTest, AClipPlaysForItsLengthUnlessItLoops) {
    GameObject& o = world.world().CreateGameObject("Shooter");
    auto* s = o.AddComponent<AudioSource>();
    s->clip = "synth:gunshot";
    float length = audio().clips().at("synth:gunshot").length();
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    world.StepSeconds(length * 0.8f);
    EXPECT_TRUE(s->isPlaying());
    world.StepSeconds(length * 0.4f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(audio().ChannelsOf(*s).empty());

    // Twice the pitch, half the time.
    s->pitch = 2;
    s->Play();
    world.StepSeconds(length * 0.6f);
    EXPECT_FALSE(s->isPlaying());

    s->pitch = 1;
    s->loop = true;
    s->Play();
    world.StepSeconds(length * 3);
    EXPECT_TRUE(s->isPlaying());
    s->Play();  // a restart, not a second voice
    EXPECT_EQ(audio().ChannelsOf(*s).size(), 1u);
    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    s->Play();  // switched off: refused
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(world.log.Contains("/Shooter is switched off; it cannot play"));
    s->SetEnabled(true);  // not playOnAwake: stays quiet
    EXPECT_FALSE(s->isPlaying());

    s->PlayOneShot("synth:hit");
    s->PlayOneShot("synth:hit");
    EXPECT_EQ(audio().ChannelsOf(*s).size(), 2u);
    world.world().Destroy(&o);
    world.Step(2);
    for (int ch = 0; ch < AudioSystem::kChannels; ++ch) EXPECT_EQ(audio().ChannelVolume(ch), 0);
}

TEST_F(AudioSourceTest, UnknownClipsAreReportedNeverPlayed) {
    try {
        world.Load("audio/misspelt.json");
        FAIL() << "loaded";
    } catch (const DataError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("clip"), std::string::npos) << what;
        EXPECT_NE(what.find("synth:sirne"), std::string::npos) << what;
        EXPECT_NE(what.find("siren"), std::string::npos) << what;
    }
    auto* s = world.world().CreateGameObject("Siren").AddComponent<AudioSource>();
    s->clip = "synth:sirne";  // set from code, past the loader's check
    s->Play();
    s->PlayOneShot("nothing");
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(world.log.Contains("unknown audio clip \"synth:sirne\""));
    EXPECT_TRUE(world.log.Contains("unknown audio clip \"nothing\""));
}

// What the device is fed, after every channel is mixed.
struct MixTap {
    static void Listen(void*, Uint8* stream, int bytes) {
        // Interleaved stereo, left first.
        auto* samples = reinterpret_cast<const std::int16_t*>(stream);
        int side[2] = {0, 0};
        for (int i = 0; i < bytes / 2; ++i) side[i % 2] = std::max(side[i % 2], std::abs(int(samples[i])));
        left.store(std::max(left.load(), side[0]));
        right.store(std::max(right.load(), side[1]));
        peak.store(std::max(peak.load(), std::max(side[0], side[1])));
        mixes.fetch_add(1);
    }
    // Lets `count` more buffers go to the device (waiting in real time, up to a few seconds).
    static bool Pass(int count) {
        int target = mixes.load() + count;
        for (int waited = 0; mixes.load() < target && waited < 3000; waited += 5) SDL_Delay(5);
        return mixes.load() >= target;
    }
    static void Reset() {
        peak.store(0);
        left.store(0);
        right.store(0);
    }
    static inline std::atomic<int> peak{0};
    static inline std::atomic<int> left{0};
    static inline std::atomic<int> right{0};
    static inline std::atomic<int> mixes{0};
};

TEST_F(AudioSourceTest, TheMixerCarriesTheClipsAndTheMasterVolume) {
    ASSERT_TRUE(audio().deviceOpen()) << "tests run on SDL's dummy driver";
    Mix_SetPostMix(&MixTap::Listen, nullptr);
    auto* radio = world.world().CreateGameObject("Radio").AddComponent<AudioSource>();
    radio->clip = "synth:music_menu";
    radio->loop = true;
    ASSERT_TRUE(MixTap::Pass(2));
    EXPECT_EQ(MixTap::peak.load(), 0);  // nothing plays yet

    radio->Play();
    ASSERT_TRUE(MixTap::Pass(4));  // the buffers mixed before Play add nothing
    EXPECT_GT(MixTap::peak.load(), 2000);

    AudioListener::SetVolume(0);
    MixTap::Reset();
    ASSERT_TRUE(MixTap::Pass(4));
    EXPECT_EQ(MixTap::peak.load(), 0);

    AudioListener::SetVolume(1);
    radio->Stop();
    MixTap::Reset();
    ASSERT_TRUE(MixTap::Pass(4));
    EXPECT_EQ(MixTap::peak.load(), 0);
    Mix_SetPostMix(nullptr, nullptr);
}

TEST_F(AudioSourceTest, AThreeDimensionalSoundComesFromTheListenersSide) {
    ASSERT_TRUE(audio().deviceOpen()) << "tests run on SDL's dummy driver";
    world.world().CreateGameObject("Ears").AddComponent<AudioListener>();  // at the origin, facing +z
    GameObject& car = world.world().CreateGameObject("Car");
    car.transform().SetLocalPosition(vec3(5, 0, 0));  // to the right
    auto* engine = car.AddComponent<AudioSource>();
    engine->clip = "synth:engine";
    engine->loop = true;
    engine->spatialBlend = 1;
    engine->minDistance = 10;  // no fall-off: only the side differs
    Mix_SetPostMix(&MixTap::Listen, nullptr);
    engine->Play();
    world.Step();
    MixTap::Reset();
    ASSERT_TRUE(MixTap::Pass(4));
    EXPECT_GT(MixTap::right.load(), 2000);
    EXPECT_LT(MixTap::left.load(), MixTap::right.load() / 4);

    car.transform().SetLocalPosition(vec3(-5, 0, 0));
    world.Step();
    MixTap::Reset();
    ASSERT_TRUE(MixTap::Pass(4));
    EXPECT_LT(MixTap::right.load(), MixTap::left.load() / 4);
    Mix_SetPostMix(nullptr, nullptr);
}

TEST(AudioWithoutDevice, PlaysSilenceWithTheSameGameState) {
    // No driver asked for and no window (a headless run), or a driver that
    // cannot open: the game goes on, says so once, and keeps time.
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    std::string saved = previous ? previous : "";
    for (const char* driver : {static_cast<const char*>(nullptr), "no-such-driver"}) {
        if (driver) setenv("SDL_AUDIODRIVER", driver, 1);
        else unsetenv("SDL_AUDIODRIVER");
        TestWorld world;
        RegisterAudioTypes(world.types);
        auto& audio = world.world().GetSystem<AudioSystem>();
        EXPECT_FALSE(audio.deviceOpen());
        EXPECT_TRUE(world.log.Contains("playing silence"));
        auto* s = world.world().CreateGameObject("Radio").AddComponent<AudioSource>();
        s->clip = "synth:click";
        s->volume = 0.25f;
        s->Play();
        EXPECT_EQ(audio.ChannelVolume(audio.ChannelsOf(*s).front()), 32);
        world.StepSeconds(0.2f);
        EXPECT_FALSE(s->isPlaying());
    }
    if (previous) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace sr::test
