// The game's sounds, synthesised at start-up so the program ships no sound files: short
// effects and a music loop, as 16-bit stereo at the mixer's rate.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace wf::audio {

inline constexpr int kRate = 44100;

// Mono samples in -1..1 for a clip name ("shot", "reload", "click", "quack", "duck_death",
// "crow", "whistle", "splash", "pass", "fail", "music", "pop", "ambience_lake",
// "ambience_jungle"); empty for unknown names. The ambiences loop seamlessly.
std::vector<float> synthesise(const std::string& name);
// Every clip the synthesiser knows.
const std::vector<std::string>& clipNames();
// Interleaved stereo 16-bit from mono floats (clipped).
std::vector<std::int16_t> toStereo16(const std::vector<float>& mono);
// Interleaved stereo floats from mono, clamped to -1..1: the mixer's own format.
std::vector<float> toStereo(const std::vector<float>& mono);

}  // namespace wf::audio
