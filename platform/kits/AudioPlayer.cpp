/*
 * Decides from a file's first bytes whether a player is made, then only moves its prepared and
 * playing flags.
 */
#include "platform/kits/AudioPlayer.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace vyx::kits {
namespace audio_player_cpp {

// An ID3 tag, or the eleven set bits that open every MPEG audio frame.
bool startsLikeMp3(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 3> head{};
    // A file that cannot be opened and an empty one both leave the count at 0, so neither needs a
    // check of its own.
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    const auto got = in.gcount();
    if (got == 3 && head[0] == 'I' && head[1] == 'D' && head[2] == '3') return true;
    return got >= 2 && head[0] == 0xFF && (head[1] & 0xE0) == 0xE0;
}

}  // namespace audio_player_cpp

std::shared_ptr<AudioPlayer> AudioPlayer::createWithContentsOfFile(const std::filesystem::path& file) {
    if (!audio_player_cpp::startsLikeMp3(file)) return nullptr;
    return std::make_shared<AudioPlayer>(file);
}

void AudioPlayer::setVolume(double volume) { volume_ = std::clamp(volume, 0.0, 1.0); }

bool AudioPlayer::prepareToPlay() {
    prepared_ = true;
    return true;
}

bool AudioPlayer::play() {
    prepareToPlay();
    playing_ = true;
    return true;
}

void AudioPlayer::stop() { playing_ = false; }

void AudioPlayer::simulateFinished() {
    if (!playing_) return;
    // Cleared before the handler runs, so a handler that calls play() leaves the player playing.
    playing_ = false;
    if (didFinishPlaying_) didFinishPlaying_();
}

}  // namespace vyx::kits
