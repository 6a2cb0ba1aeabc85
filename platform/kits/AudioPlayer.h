#pragma once
// Stands in for the phone's audio file player, as the gift effects use it for their music:
// made on an MP3 file, it loops a given number of times at a volume, and tells its handler
// when it has played to the end. Nothing is decoded or heard; the player keeps the state the
// caller sets, and a test raises the end of the music (simulateFinished).
//
//   auto music = kits::AudioPlayer::createWithContentsOfFile(folder / "rocket.mp3");
//   if (music) { music->setNumberOfLoops(repeat); music->setVolume(0.8); music->prepareToPlay(); music->play(); }
//
// A file that is missing, empty, or begins with neither an ID3 tag nor an MPEG audio frame
// makes no player, as the real player refuses what it cannot open.
//
// Threading: main thread only. Making a player reads the file's first bytes.

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/core/Object.h"

namespace vyx::kits {

class AudioPlayer : public core::Object {
public:
    static std::shared_ptr<AudioPlayer> createWithContentsOfFile(const std::filesystem::path& file);
    explicit AudioPlayer(std::filesystem::path file) : file_(std::move(file)) {}

    const std::filesystem::path& file() const { return file_; }

    // 0 plays once, n plays n + 1 times, a negative count loops until stopped.
    int numberOfLoops() const { return numberOfLoops_; }
    void setNumberOfLoops(int loops) { numberOfLoops_ = loops; }
    // Between 0 and 1; values outside are brought to the nearer end.
    double volume() const { return volume_; }
    void setVolume(double volume);

    bool isPrepared() const { return prepared_; }
    bool prepareToPlay();
    bool isPlaying() const { return playing_; }
    // Prepares when needed, then plays from where it stands.
    bool play();
    // Stops and rewinds; the next play starts from the beginning.
    void stop();

    // Runs once the music has played to its end (every loop); not after stop().
    void setDidFinishPlaying(std::function<void()> handler) { didFinishPlaying_ = std::move(handler); }
    // The music reaches its end: playing stops and the handler runs. Nothing happens while
    // the player is not playing.
    void simulateFinished();

private:
    std::filesystem::path file_;
    int numberOfLoops_ = 0;
    double volume_ = 1.0;
    bool prepared_ = false;
    bool playing_ = false;
    std::function<void()> didFinishPlaying_;
};

}  // namespace vyx::kits
