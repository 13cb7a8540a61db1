#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace wf::audio {

namespace {

constexpr float kTwoPi = 6.2831853f;

// A 32-bit xorshift generator. The seed must not be 0, since shifts and xors of 0 stay 0 and the
// output would stick at -1. The low 24 bits are scaled to -1..1: 0 gives -1 and 0xFFFFFF gives
// 16777215 / 8388607.5 - 1 = 1.
struct Noise {
  std::uint32_t s = 0x12345678u;
  float next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return (s & 0xFFFFFF) / 8388607.5f - 1.0f;
  }
};

// The length fixes how much of a clip can be heard: the generators stop at the buffer's end and
// never grow it. One second is 44100 samples.
std::vector<float> buffer(float seconds) {
  return std::vector<float>(static_cast<std::size_t>(seconds * kRate), 0.0f);
}

// Rises linearly to 1 over `attack`, then falls by a factor of e every `decay` seconds. The min
// keeps the exponent at 0 during the rise. With attack 0.002 and decay 0.07, t = 0.072 gives
// exp(-1), about 0.37. An attack of 0 starts at full level without dividing by it.
float env(float t, float attack, float decay) {
  if (t < 0) return 0;
  return (t < attack ? t / attack : 1.0f) * std::exp(-(t - std::min(t, attack)) / decay);
}

// Adds a tone: `freq(t)` in Hz, `shape` maps phase 0..1 to a sample, `amp(t)` envelope.
// Templates, not std::function: these run for every sample of every clip at start-up.
template <class Freq, class Shape, class Amp>
void tone(std::vector<float>& out, float start, float length, Freq freq, Shape shape, Amp amp) {
  float phase = 0;
  std::size_t i0 = static_cast<std::size_t>(start * kRate);
  std::size_t n = static_cast<std::size_t>(length * kRate);
  for (std::size_t i = 0; i < n && i0 + i < out.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    // Phase is accumulated step by step rather than computed as freq(t) * t, so a gliding pitch
    // bends the wave smoothly and sounds at exactly freq(t). Wrapping to 0..1 keeps float
    // precision on long tones and is what the shapes expect.
    phase += freq(t) / kRate;
    phase -= std::floor(phase);
    out[i0 + i] += shape(phase) * amp(t);
  }
}

float sine(float p) { return std::sin(p * kTwoPi); }
// A parabola per half wave: close to a sine to the ear at a fraction of its cost.
float softSine(float p) { return p < 0.5f ? 16 * p * (0.5f - p) : -16 * (p - 0.5f) * (1 - p); }
float saw(float p) { return 2 * p - 1; }
// At phase 0 this is -1, as is saw, so a tone starting there would click; the envelope's rise from
// 0 hides the jump.
float tri(float p) { return p < 0.5f ? 4 * p - 1 : 3 - 4 * p; }
float square(float p) { return p < 0.5f ? 0.7f : -0.7f; }

// Noise through a one-pole low-pass; `cutoff` 0..1 (1 = unfiltered).
template <class Amp>
void noise(std::vector<float>& out, float start, float length, float cutoff, Amp amp,
           std::uint32_t seed = 7) {
  // Layers that sound together need different seeds, or they would be built on the same random
  // sequence and merge into one noise.
  Noise n{seed};
  float y = 0;
  std::size_t i0 = static_cast<std::size_t>(start * kRate);
  std::size_t len = static_cast<std::size_t>(length * kRate);
  for (std::size_t i = 0; i < len && i0 + i < out.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    // Moves y the fraction `cutoff` of the way to each new random value: small values smooth out
    // the fast changes and also make the noise quieter, 1 passes it through.
    y += cutoff * (n.next() - y);
    out[i0 + i] += y * amp(t);
  }
}

// A shotgun: a bright crack, a low thump for the body, then the report rolling off the
// shore for most of a second (the tail).
std::vector<float> shot() {
  auto b = buffer(1.4f);
  noise(b, 0, 0.05f, 0.95f, [](float t) { return 0.8f * env(t, 0.0005f, 0.012f); }, 5);
  noise(b, 0, 0.5f, 0.45f, [](float t) { return 0.85f * env(t, 0.002f, 0.08f); });
  tone(b, 0, 0.5f, [](float t) { return 78 - 36 * t; }, sine,
       [](float t) { return 0.9f * env(t, 0.003f, 0.12f); });
  // The echo: darker, later and long.
  noise(b, 0.09f, 1.3f, 0.12f, [](float t) { return 0.55f * env(t, 0.05f, 0.35f); }, 41);
  noise(b, 0.25f, 1.1f, 0.07f, [](float t) { return 0.4f * env(t, 0.08f, 0.4f); }, 43);
  return b;
}

// A balloon bursting: a short bright crack over a falling squeak.
std::vector<float> pop() {
  auto b = buffer(0.18f);
  noise(b, 0, 0.18f, 0.95f, [](float t) { return 0.7f * env(t, 0.001f, 0.02f); }, 23);
  tone(b, 0, 0.12f, [](float t) { return 900 - 4000 * t; }, tri,
       [](float t) { return 0.35f * env(t, 0.002f, 0.03f); });
  return b;
}

// Two metallic clacks, at 0 and 0.32 s, with a soft slide between them. The slide's half-sine
// envelope is 0 at both ends of its 0.2 s and peaks in the middle, so it neither starts nor stops
// abruptly.
std::vector<float> reload() {
  auto b = buffer(0.6f);
  for (float at : {0.0f, 0.32f}) {
    noise(b, at, 0.05f, 0.9f, [](float t) { return 0.6f * env(t, 0.001f, 0.008f); }, 11);
    tone(b, at, 0.06f, [](float) { return 2400.0f; }, sine,
         [](float t) { return 0.25f * env(t, 0.001f, 0.012f); });
  }
  noise(b, 0.08f, 0.2f, 0.25f, [](float t) { return 0.18f * std::sin(t / 0.2f * 3.14159f); }, 13);
  return b;
}

std::vector<float> click() {
  auto b = buffer(0.06f);
  tone(b, 0, 0.06f, [](float) { return 1800.0f; }, square,
       [](float t) { return 0.4f * env(t, 0.001f, 0.01f); });
  return b;
}

// The second pulse starts at 45% of the length, just before the first ends at 50%. Each falls from
// 1.1 to 0.75 times the pitch, so 330 goes from 363 Hz to about 248 Hz. The sin(t * 190) term
// wobbles the level about 30 times a second for the rasp.
std::vector<float> quack(float pitch, float length) {
  auto b = buffer(length + 0.05f);
  // Two nasal pulses with a falling pitch: the "qua-ack".
  for (float at : {0.0f, length * 0.45f}) {
    float len = length * 0.5f;
    tone(b, at, len, [=](float t) { return pitch * (1.1f - 0.35f * t / len); }, saw,
         [=](float t) { return 0.35f * env(t, 0.01f, len * 0.5f) * (0.7f + 0.3f * std::sin(t * 190)); });
    tone(b, at, len, [=](float t) { return pitch * 3.1f * (1.1f - 0.35f * t / len); }, sine,
         [=](float t) { return 0.12f * env(t, 0.01f, len * 0.4f); });
  }
  return b;
}

std::vector<float> duckDeath() {
  auto b = quack(240, 0.6f);
  // The quack's buffer ends at 0.65 s. It is lengthened with silence first, otherwise the thump
  // from 0.55 to 0.85 s would be cut short.
  b.resize(static_cast<std::size_t>(0.9f * kRate), 0);
  tone(b, 0.55f, 0.3f, [](float t) { return 70 - 30 * t; }, sine,
       [](float t) { return 0.5f * env(t, 0.004f, 0.06f); });
  return b;
}

std::vector<float> crow() {
  auto b = buffer(0.9f);
  for (float at : {0.0f, 0.45f}) {
    tone(b, at, 0.32f, [](float t) { return 520 - 180 * t; }, saw,
         [](float t) { return 0.3f * env(t, 0.015f, 0.12f); });
    noise(b, at, 0.3f, 0.5f, [](float t) { return 0.12f * env(t, 0.01f, 0.1f); }, 17);
  }
  return b;
}

std::vector<float> whistle() {
  auto b = buffer(0.8f);
  // Climbs from 1900 to 2400 Hz in the first third of a second, then holds, with a 40 Hz warble
  // either way about 9.5 times a second.
  tone(b, 0, 0.8f, [](float t) { return 1900 + 500 * std::min(1.0f, t * 3) + 40 * std::sin(t * 60); },
       sine, [](float t) { return 0.35f * env(t, 0.03f, 0.5f); });
  return b;
}

std::vector<float> splash() {
  auto b = buffer(1.0f);
  noise(b, 0, 1.0f, 0.3f, [](float t) { return 0.7f * env(t, 0.01f, 0.25f); }, 23);
  noise(b, 0.05f, 0.6f, 0.8f, [](float t) { return 0.15f * env(t, 0.02f, 0.12f); }, 29);
  return b;
}

// A seamless loop: the last `fade` seconds are crossfaded into the start.
std::vector<float> looped(std::vector<float> b, float fade) {
  const std::size_t f = static_cast<std::size_t>(fade * kRate);
  if (b.size() <= 2 * f) return b;
  const std::size_t keep = b.size() - f;
  for (std::size_t i = 0; i < f; ++i) {
    const float w = static_cast<float>(i) / f;
    b[i] = b[i] * w + b[keep + i] * (1 - w);
  }
  b.resize(keep);
  return b;
}

// A slow sine of `hz` at time t, by the cheap parabola: the beds below are long, and a true sine
// per sample per modulation cost more than all the other clips together.
float slow(float t, float hz, float offset = 0) {
  const float p = t * hz + offset;
  return softSine(p - std::floor(p));
}

// Wind: low-passed noise whose loudness swells and falls over seconds.
void wind(std::vector<float>& b, float gain, std::uint32_t seed) {
  const float seconds = static_cast<float>(b.size()) / kRate;
  noise(b, 0, seconds, 0.02f, [=](float t) {
    return gain * (0.6f + 0.4f * slow(t, 0.143f) * slow(t, 0.059f, 0.2f));
  }, seed);
}

// Reeds: brighter rustles coming and going.
void reeds(std::vector<float>& b, float gain, std::uint32_t seed) {
  const float seconds = static_cast<float>(b.size()) / kRate;
  noise(b, 0, seconds, 0.35f, [=](float t) {
    const float gust = std::max(0.0f, slow(t, 0.27f, 0.3f * slow(t, 0.095f)));
    return gain * gust * gust;
  }, seed);
}

// Small waves lapping at the shore: soft bursts every second or so.
void water(std::vector<float>& b, float gain) {
  const float seconds = static_cast<float>(b.size()) / kRate;
  Noise r{97};
  for (float at = 0.2f; at < seconds - 0.6f; at += 0.7f + 0.6f * (r.next() + 1) / 2)
    noise(b, at, 0.6f, 0.08f, [=](float t) { return gain * env(t, 0.12f, 0.15f); },
          static_cast<std::uint32_t>(at * 1000) + 3);
}

// Insects: high chirps in trains, and a cicada's buzz underneath.
void insects(std::vector<float>& b, float gain) {
  const float seconds = static_cast<float>(b.size()) / kRate;
  Noise r{131};
  for (float at = 0.1f; at < seconds - 0.5f; at += 0.5f + 0.9f * (r.next() + 1) / 2) {
    const float pitch = 3600 + 900 * r.next();
    for (int k = 0; k < 4; ++k)
      tone(b, at + k * 0.07f, 0.05f, [=](float) { return pitch; }, sine,
           [=](float t) { return gain * env(t, 0.004f, 0.015f); });
  }
  tone(b, 0, seconds, [](float t) { return 5200 + 60 * slow(t, 0.48f); }, softSine,
       [=](float t) { return 0.25f * gain * (0.5f + 0.5f * slow(t, 5.9f)) *
                             (0.6f + 0.4f * slow(t, 0.08f)); });
}

// A bed under the effects: its peaks stay 20 dB under full scale at full volume.
constexpr float kAmbiencePeak = 0.1f;
// Long enough that the loop is not heard as one; every second of it is start-up time.
constexpr float kAmbienceSeconds = 8.5f;

std::vector<float> atPeak(std::vector<float> b, float peak) {
  float top = 0;
  for (float v : b) top = std::max(top, std::abs(v));
  if (top > 0)
    for (float& v : b) v *= peak / top;
  return b;
}

std::vector<float> lakeAmbience() {
  auto b = buffer(kAmbienceSeconds);
  wind(b, 0.9f, 61);
  reeds(b, 0.12f, 67);
  water(b, 0.7f);
  return looped(std::move(b), 0.5f);
}

std::vector<float> jungleAmbience() {
  auto b = buffer(kAmbienceSeconds);
  wind(b, 0.6f, 71);
  reeds(b, 0.08f, 73);
  insects(b, 0.09f);
  return looped(std::move(b), 0.5f);
}

// Each note runs 30% past its step into the next, and the last rings for 0.8 s more. The buffer
// ends exactly with that last note: four notes at 0.14 s make 1.36 s.
std::vector<float> jingle(const std::vector<float>& notes, float step, float shapeMix) {
  auto b = buffer(step * notes.size() + 0.8f);
  for (std::size_t i = 0; i < notes.size(); ++i) {
    float f = notes[i];
    float len = i + 1 == notes.size() ? 0.8f + step : step * 1.3f;
    tone(b, i * step, len, [=](float) { return f; },
         [=](float p) { return tri(p) * (1 - shapeMix) + square(p) * shapeMix; },
         [=](float t) { return 0.3f * env(t, 0.01f, len * 0.45f); });
  }
  return b;
}

// Equal temperament: 12 semitones double the frequency, so note(12) is 880 Hz and note(-12) is 220
// Hz.
float note(int semitonesFromA4) { return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f); }

// A steady note with an attack ramp and an exponential tail, the envelope stepped per sample
// (the music is most of the start-up synthesis, and exp per sample dominated it).
template <class Shape>
void voice(std::vector<float>& out, float start, float length, float freq, Shape shape,
           float gain, float attack, float decay) {
  std::size_t i0 = static_cast<std::size_t>(start * kRate);
  std::size_t n = static_cast<std::size_t>(length * kRate);
  // At least one rise sample, so that a voice starts from silence even with a tiny attack.
  std::size_t rise = std::max<std::size_t>(1, static_cast<std::size_t>(attack * kRate));
  const float fall = std::exp(-1.0f / (decay * kRate));
  const float step = freq / kRate;
  float phase = 0, level = gain;
  for (std::size_t i = 0; i < n && i0 + i < out.size(); ++i) {
    // `level` shrinks only once the rise is over, so the decay is counted from the peak; after
    // `decay` more seconds it is at 1/e of gain.
    float e = i < rise ? gain * static_cast<float>(i) / rise : (level *= fall);
    out[i0 + i] += shape(phase) * e;
    phase += step;
    if (phase >= 1) phase -= 1;
  }
}

std::vector<float> music() {
  // Eight bars at 96 beats per minute: a walking bass, soft chords and a pentatonic tune,
  // quiet enough to sit under the effects. Bars on the same root are made once and copied.
  const float beat = 60.0f / 96.0f;
  // 32 beats of 0.625 s: the loop lasts 20 s.
  auto b = buffer(beat * 32);
  const int roots[8] = {-21, -16, -14, -21, -21, -16, -14, -19};  // from C2
  std::map<int, std::vector<float>> bars;
  for (int r : roots) {
    if (bars.count(r)) continue;
    // A little longer than its four beats, so the chord's tail carries over into the next bar
    // instead of stopping at the bar line.
    auto bar = buffer(beat * 4.2f);
    for (int k = 0; k < 4; ++k) {
      // The bass plays root, fifth, root, octave; the chord below is a major triad two octaves
      // above the root.
      int n = r + (k == 1 ? 7 : k == 3 ? 12 : 0);
      voice(bar, k * beat, beat * 0.9f, note(n), tri, 0.22f, 0.01f, beat * 0.5f);
    }
    for (int n : {r + 24, r + 28, r + 31})
      voice(bar, 0, beat * 4.2f, note(n), tri, 0.035f, 0.2f, beat * 3);
    bars[r] = std::move(bar);
  }
  for (int i = 0; i < 8; ++i) {
    const auto& bar = bars[roots[i]];
    std::size_t at = static_cast<std::size_t>(i * 4 * beat * kRate);
    // The bound drops the last bar's overhang, which keeps the loop at its exact length.
    for (std::size_t j = 0; j < bar.size() && at + j < b.size(); ++j) b[at + j] += bar[j];
  }
  // One note every two beats, so 16 notes fill the 32 beats. Each lasts 1.6 beats, and the last
  // ends before the loop does.
  const int tune[16] = {3, 5, 7, 10, 7, 5, 3, 0, 3, 5, 10, 12, 10, 7, 5, 3};
  for (int i = 0; i < 16; ++i)
    voice(b, i * 2 * beat, beat * 1.6f, note(tune[i]),
          [](float p) { return 0.6f * softSine(p) + 0.4f * tri(p); }, 0.09f, 0.02f, beat * 0.8f);
  return b;
}

}  // namespace

const std::vector<std::string>& clipNames() {
  static const std::vector<std::string> names{"shot",    "reload", "click", "quack",
                                              "duck_death", "crow", "whistle", "splash",
                                              "pass",    "fail",   "music", "pop",
                                              "ambience_lake", "ambience_jungle"};
  return names;
}

namespace {
std::vector<float> make(const std::string& name) {
  if (name == "shot") return shot();
  if (name == "reload") return reload();
  if (name == "pop") return pop();
  if (name == "click") return click();
  if (name == "quack") return quack(330, 0.36f);
  if (name == "duck_death") return duckDeath();
  if (name == "crow") return crow();
  if (name == "whistle") return whistle();
  if (name == "splash") return splash();
  if (name == "pass") return jingle({note(3), note(7), note(10), note(15)}, 0.14f, 0.25f);
  if (name == "fail") return jingle({note(-2), note(-5), note(-9), note(-14)}, 0.22f, 0.1f);
  if (name == "music") return music();
  if (name == "ambience_lake") return atPeak(lakeAmbience(), kAmbiencePeak);
  if (name == "ambience_jungle") return atPeak(jungleAmbience(), kAmbiencePeak);
  return {};
}

// Layered voices can add up past full scale; scaling the whole clip keeps its shape where the
// 16-bit conversion would clip it flat.
void limit(std::vector<float>& s, float ceiling) {
  // Only loud clips are touched: a peak of 1.9 against a ceiling of 0.95 halves every sample,
  // while a quieter clip is not raised. An empty clip has peak 0 and skips the division.
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::abs(v));
  if (peak > ceiling)
    for (float& v : s) v *= ceiling / peak;
}
}  // namespace

std::vector<float> synthesise(const std::string& name) {
  std::vector<float> s = make(name);
  limit(s, 0.95f);
  return s;
}

std::vector<float> toStereo(const std::vector<float>& mono) {
  std::vector<float> out;
  out.reserve(mono.size() * 2);
  for (float v : mono) {
    const float c = std::clamp(v, -1.0f, 1.0f);
    out.push_back(c);
    out.push_back(c);
  }
  return out;
}

// The clamp keeps the cast within the 16-bit range: 1.0 becomes 32000, a little under the type's
// limit of 32767.
std::vector<std::int16_t> toStereo16(const std::vector<float>& mono) {
  std::vector<std::int16_t> out(mono.size() * 2);
  for (std::size_t i = 0; i < mono.size(); ++i) {
    auto v = static_cast<std::int16_t>(std::clamp(mono[i], -1.0f, 1.0f) * 32000.0f);
    out[2 * i] = out[2 * i + 1] = v;
  }
  return out;
}

}  // namespace wf::audio
