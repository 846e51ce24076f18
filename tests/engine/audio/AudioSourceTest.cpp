#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundGenerator.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {

using Engine::Audio::AudioSource;
using Engine::Audio::AudioSystem;
using Engine::Audio::SoundGenerator;

// Sets SDL's audio driver for the test's life: the dummy driver is a real
// device that plays into nothing; an unknown name is a machine without one.
class ScopedAudioDriver {
public:
    explicit ScopedAudioDriver(const char* driver) {
        // Copied into a string because the pointer from getenv may not survive the setenv below.
        // If the variable was unset the optional stays empty, and the destructor unsets it again
        // instead of leaving an empty value.
        if (const char* previous = std::getenv("SDL_AUDIODRIVER")) m_previous = previous;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~ScopedAudioDriver() {
        if (m_previous) setenv("SDL_AUDIODRIVER", m_previous->c_str(), 1);
        else unsetenv("SDL_AUDIODRIVER");
    }
    // A copy would restore the variable a second time, and perhaps too early.
    ScopedAudioDriver(const ScopedAudioDriver&) = delete;
    ScopedAudioDriver& operator=(const ScopedAudioDriver&) = delete;

private:
    std::optional<std::string> m_previous;
};

// Frames of 0.05 s; the tone lasts 0.25 s, five frames.
class AudioSourceTest : public ::testing::Test {
protected:
    // TEST_F needs a fixture that can be built without arguments, so the default stands for a
    // machine without a device, and derived fixtures pass another driver.
    explicit AudioSourceTest(const char* driver = "no-such-driver") : m_driver(driver) {}

    AudioSource& MakeSource(const std::string& name = "speaker") {
        AudioSource& source = runtime.scenes().activeScene().CreateGameObject(name).AddComponent<AudioSource>();
        source.clip(tone);
        return source;
    }
    AudioSystem& audio() { return runtime.System<AudioSystem>(); }

    // Declaration order matters: the driver is set and the log captured before the runtime is
    // built, and the runtime is destroyed before either is undone.
    ScopedAudioDriver m_driver;
    Engine::ScopedLogCapture log;
    Engine::Runtime runtime{Engine::Runtime::Options{Engine::Clock::Mode::Virtual, 0.05, 1}};
    const std::shared_ptr<const Engine::Audio::AudioClip> tone = SoundGenerator::Tone("tone", 440.0f, 0.25f);
};

// Playback time is the same whether the sound is disabled, has no device
// or goes to a real one.
void ExpectPlaysForTheClipsLength(Engine::Runtime& runtime, AudioSource& source) {
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    Engine::Time::timeScale(0.0f);  // real time: a paused game does not hold the sound
    // Four frames make 0.2 s of the 0.25 s tone; the single frame after them reaches its end.
    runtime.RunFrames(4);
    EXPECT_TRUE(source.isPlaying());
    runtime.Frame();
    EXPECT_FALSE(source.isPlaying());
    // The time scale is set through a static call rather than on this source, so it is put back
    // before going on.
    Engine::Time::timeScale(1.0f);

    source.Play();
    runtime.RunFrames(3);
    source.Play();  // restarts from the beginning
    // Seven frames, 0.35 s, have passed since the first Play but only 0.2 s since the second, so
    // the source still plays only if the restart reset its time.
    runtime.RunFrames(4);
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    source.Stop();  // stopping twice is harmless
}

TEST_F(AudioSourceTest, DisabledAudioIsSilentNeverTriesADeviceAndKeepsTime) {
    // Must come before the first Play; otherwise the unknown driver would be tried and leave a
    // line in the log.
    audio().Disable();
    ExpectPlaysForTheClipsLength(runtime, MakeSource());
    EXPECT_TRUE(audio().disabled());
    EXPECT_FALSE(audio().deviceOpen());
    EXPECT_TRUE(log.Lines().empty()) << "a disabled system says nothing";
}

TEST_F(AudioSourceTest, WithoutADeviceOneWarningSaysSoundIsOffAndWhyThenSilence) {
    AudioSource& source = MakeSource();
    EXPECT_FALSE(audio().deviceMissing()) << "not tried before the first sound";
    ExpectPlaysForTheClipsLength(runtime, source);
    MakeSource("other").Play();
    EXPECT_FALSE(audio().deviceOpen());
    EXPECT_TRUE(audio().deviceMissing());
    const std::vector<std::string> warnings = log.Messages(Engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Sound is off: no audio device can be opened (Audio target 'no-such-driver'"),
              std::string::npos)
        << warnings[0];
}

TEST_F(AudioSourceTest, PlaysOnlyWhenEnabledAndStopsWhenDisabled) {
    audio().Disable();
    AudioSource& source = MakeSource();
    EXPECT_FALSE(source.playOnAwake());
    source.enabled(false);
    source.Play();
    EXPECT_FALSE(source.isPlaying()) << "an inactive source does not play";

    source.enabled(true);
    EXPECT_FALSE(source.isPlaying()) << "not on enable unless asked";
    source.Play();
    // The component itself stays enabled; deactivating its object is enough to stop the sound.
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());

    // Set while the object is inactive, so it takes effect at the activation that follows.
    source.playOnAwake(true);
    source.gameObject().SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    source.clip(SoundGenerator::Click());
    EXPECT_FALSE(source.isPlaying()) << "a new clip stops the old one";

    // Without a clip Play leaves the source stopped.
    source.clip(nullptr);
    source.Play();
    EXPECT_FALSE(source.isPlaying());
}

class RealDeviceTest : public AudioSourceTest {
protected:
    RealDeviceTest() : AudioSourceTest("dummy") {}
};

TEST_F(RealDeviceTest, ADeviceDoesNotChangeTimingAndAFullMixerStaysSilent) {
    AudioSource& source = MakeSource();
    source.volume(0.3f);
    ExpectPlaysForTheClipsLength(runtime, source);
    ASSERT_TRUE(audio().deviceOpen()) << (log.Lines().empty() ? "" : log.Lines()[0].message);

    // More voices than mixer channels: the extra ones are timed, not heard.
    std::vector<AudioSource*> crowd;
    // Even voices take the click and odd ones a 0.2 s tone, four more in total than there are
    // channels.
    for (int i = 0; i < AudioSystem::kChannels + 4; ++i) {
        crowd.push_back(&MakeSource("crowd"));
        crowd.back()->clip(i % 2 == 0 ? SoundGenerator::Click() : SoundGenerator::Tone("long", 300.0f, 0.2f));
        crowd.back()->Play();
    }
    for (AudioSource* voice : crowd) EXPECT_TRUE(voice->isPlaying());
    // Volume is limited to 1, so 2 is stored as 1.
    crowd.back()->volume(2.0f);
    EXPECT_EQ(crowd.back()->volume(), 1.0f);
    // Five frames are 0.25 s, longer than both the 0.2 s tones and the clicks, so all voices must
    // have ended, heard or not.
    runtime.RunFrames(5);
    for (AudioSource* voice : crowd) EXPECT_FALSE(voice->isPlaying());
    EXPECT_TRUE(log.Lines().empty());

    // Disabling also closes a device that is already open, and later sounds go on being timed.
    audio().Disable();
    EXPECT_FALSE(audio().deviceOpen());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(RealDeviceTest, ALoopedVoicePlaysUntilStopped) {
    const Engine::Audio::Voice loop = audio().PlayLooped(tone, 0.5f);
    ASSERT_TRUE(audio().deviceOpen());
    runtime.RunFrames(20);  // four times the clip's length
    EXPECT_TRUE(audio().IsPlaying(loop));
    audio().Stop(loop);
    EXPECT_FALSE(audio().IsPlaying(loop));
    // Looping a null clip still returns a voice that can be asked about, but it isn't playing.
    EXPECT_FALSE(audio().IsPlaying(audio().PlayLooped(nullptr, 1.0f)));
}

}  // namespace
