/*
 * Checks which opening bytes make a player, and that the end handler runs once for each playing
 * that reaches its end.
 */
#include "platform/kits/AudioPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/TestEnvironment.h"

namespace vyx::kits::audio_player_test {

class AudioPlayerTest : public vyx::testing::AppTest {};

TEST_F(AudioPlayerTest, OnlyFilesThatBeginLikeMp3MakeAPlayer) {
    struct Case {
        const char* name;
        const char* contents;  // nullptr: no file
        // Given explicitly because the ID3 case ends in a zero byte, which a length taken from the
        // C string would lose.
        size_t size;
        bool opens;
    };
    // The two short cases stop just before a match: "ID" lacks its third byte, and a lone 0xFF
    // lacks the second byte that carries the other three sync bits. In the frame case 0xFB & 0xE0
    // gives 0xE0, so it opens.
    const std::vector<Case> cases = {
        {"missing", nullptr, 0, false},
        {"empty", "", 0, false},
        {"a PNG", "\x89PNG\r\n\x1a\n", 8, false},
        {"text", "ID", 2, false},
        {"a lone sync byte", "\xFF", 1, false},
        {"an ID3 tag", "ID3\x04\x00", 5, true},
        {"an MPEG frame", "\xFF\xFB\x90\x64", 4, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = home() / (std::string(c.name) + ".mp3");
        if (c.contents) writeFile(file, std::string_view(c.contents, c.size));
        EXPECT_EQ(AudioPlayer::createWithContentsOfFile(file) != nullptr, c.opens);
    }
}

TEST_F(AudioPlayerTest, TheEndOfTheMusicIsToldOnceAndNotAfterAStop) {
    const auto file = home() / "rocket.mp3";
    writeFile(file, "ID3 music");
    auto music = AudioPlayer::createWithContentsOfFile(file);
    ASSERT_TRUE(music);
    int ends = 0;
    music->setDidFinishPlaying([&] { ++ends; });
    music->setNumberOfLoops(2);
    music->setVolume(1.5);
    EXPECT_EQ(music->volume(), 1.0);
    music->play();
    EXPECT_TRUE(music->isPrepared());
    EXPECT_TRUE(music->isPlaying());
    music->simulateFinished();
    // The first call already ended the playing, so this one must not count.
    music->simulateFinished();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(music->isPlaying());

    // Started again first, so that it is the stop, not the earlier end, that keeps the handler
    // quiet.
    music->play();
    music->stop();
    music->simulateFinished();
    EXPECT_EQ(ends, 1);
}

}  // namespace vyx::kits::audio_player_test
