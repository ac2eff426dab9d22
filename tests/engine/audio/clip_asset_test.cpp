/*
 * Checks that a template's JSON names a clip by path and that the clip reaches the AudioSource
 * built from it. The fixture joins a template library over a temporary folder, a silent audio
 * system and a clip bank; its tests write a prefab, instantiate it, then read the source, the play
 * log or the library's errors. The last test does without the fixture and takes its audio and
 * haptics wiring from InstallAudio.
 */
#include <gtest/gtest.h>

#include "engine/assets/template_library.h"
#include "engine/audio/audio_setup.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/clip_bank.h"
#include "engine/audio/register_audio_components.h"
#include "tests/support/temp_dir.h"

namespace wb {
namespace {

class ClipAssetTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse: the library needs both world and
    // content.path(), and the folder outlives the world that reads from it.
    test::TempDir content;
    World world;
    TemplateLibrary& library = world.AddService<TemplateLibrary>(world, content.path());
    AudioSystem& audio =
        world.AddService<AudioSystem>(world, AudioSystemOptions{AudioOutputKind::Silent, {}, true});
    // Shared with the loader, so a test can compare a source's clip with the one the bank hands
    // out.
    std::shared_ptr<ClipBank> bank = std::make_shared<ClipBank>();

    void SetUp() override {
        RegisterAudioComponents(world.components());
        InstallClipLoader(library, bank);
        world.log().SetEchoToStderr(false);
    }
};

TEST_F(ClipAssetTest, TemplatesNameClipsByResourcePathAndShareThem) {
    content.Write("Prefabs/Beeper.json",
                  R"({"name": "Beeper", "components": [{"type": "AudioSource", "settings":
        {"_clip": "Sounds/ButtonClick", "_volume": 0.5, "_pitch": 1.25, "_loop": false, "_playOnAwake": true,
         "_minDistance": 7, "_maxDistance": 50, "_spatialBlend": 1}}]})");
    GameObject* a = library.Instantiate("Prefabs/Beeper");
    GameObject* b = library.Instantiate("Prefabs/Beeper");
    ASSERT_TRUE(a && b);
    auto* source = a->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    // These compare pointers, not samples: a loader that made a fresh clip for each object would
    // fail here.
    EXPECT_EQ(source->clip(), bank->Get("Sounds/ButtonClick"));
    EXPECT_EQ(source->clip(), b->GetComponent<AudioSource>()->clip());
    EXPECT_FLOAT_EQ(source->minDistance(), 7);
    EXPECT_FLOAT_EQ(source->spatialBlend(), 1);

    // Both played on awake.
    ASSERT_EQ(audio.playLog().size(), 2u);
    EXPECT_EQ(audio.playLog()[0].clip, "Sounds/ButtonClick");
    EXPECT_FLOAT_EQ(audio.playLog()[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(audio.playLog()[0].pitch, 1.25f);
}

TEST_F(ClipAssetTest, AnUnknownClipIsAContentError) {
    content.Write(
        "Prefabs/Broken.json",
        R"({"name": "Broken", "components": [{"type": "AudioSource", "settings": {"_clip": "Sounds/Nope"}}]})");
    // One bad setting fails the whole template: the result is null, not an object with a mute
    // source.
    EXPECT_EQ(library.Instantiate("Prefabs/Broken"), nullptr);
    ASSERT_FALSE(library.ErrorsOf("Prefabs/Broken").empty());
    EXPECT_NE(library.ErrorsOf("Prefabs/Broken").front().ToString().find("Sounds/Nope"), std::string::npos);
}

TEST(AudioSetupTest, AHeadlessRunRendersThroughTheLoopbackAndRecordsWhatPlayedAndWasFelt) {
    test::TempDir content;
    content.Write("Prefabs/Hammer.json",
                  R"({"name": "Hammer", "components": [{"type": "AudioSource", "settings":
        {"_clip": "Sounds/HammerHit"}}]})");
    World world;
    RegisterAudioComponents(world.components());
    auto& library = world.AddService<TemplateLibrary>(world, content.path());
    const AudioSetup setup = InstallAudio(world, library, true);
    EXPECT_EQ(setup.audio.output(), AudioOutputKind::Loopback);
    ASSERT_NE(setup.hapticsRecord, nullptr);

    ASSERT_NE(library.Instantiate("Prefabs/Hammer"), nullptr);  // plays on awake
    setup.haptics.Play(HapticType::MediumImpact);
    world.Tick(1.0f / 64);
    ASSERT_EQ(setup.audio.playLog().size(), 1u);
    EXPECT_EQ(setup.audio.playLog()[0].clip, "Sounds/HammerHit");
    // One tick of 1/64 s gives 750 frames, which is 750 * 64 = 48000 frames a second.
    EXPECT_EQ(setup.audio.renderedFrames(), 750);
    ASSERT_EQ(setup.hapticsRecord->entries().size(), 1u);
    EXPECT_EQ(setup.hapticsRecord->entries()[0].type, HapticType::MediumImpact);
}

}  // namespace
}  // namespace wb
