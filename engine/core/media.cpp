// Animation players and sound sources. Sounds always land in the sound log; a mixer, when
// one is attached, also plays them.
#include "engine/core/internal.h"

#include <cmath>
#include <limits>

namespace wf {

namespace {
AudioSink* g_sink = nullptr;

// The log is for tests and tools that look at the latest sounds; a long run (a soak, an evening
// of play) must not grow it without end, so the older half goes when it is full.
constexpr std::size_t kSoundLogLimit = 8192;

void record(const SoundSource& src, const std::string& clip, float volume, bool stop) {
  auto& log = soundLog();
  if (log.size() >= kSoundLogLimit)
    log.erase(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(kSoundLogLimit / 2));
  log.push_back({clip, volume, src.object().name(), stop});
}
}  // namespace

std::vector<SoundEvent>& soundLog() {
  static std::vector<SoundEvent> fallback;
  Engine* e = Engine::current();
  return e ? e->impl().sounds : fallback;
}

void setAudioSink(AudioSink* sink) { g_sink = sink; }

void AnimationPlayer::addClip(const AnimClip& clip) {
  for (auto& c : clips_)
    if (c.name == clip.name) {
      c = clip;
      return;
    }
  clips_.push_back(clip);
}

bool AnimationPlayer::hasClip(const std::string& name) const {
  for (auto& c : clips_)
    if (c.name == name) return true;
  return false;
}

float AnimationPlayer::length(const std::string& name) const {
  for (auto& c : clips_)
    if (c.name == name) return c.length;
  gameLog().error("AnimationPlayer on " + object().name() + " has no clip " + name + ".");
  return 0;
}

void AnimationPlayer::play(const std::string& name) {
  if (!hasClip(name)) {
    gameLog().error("AnimationPlayer on " + object().name() + " has no clip " + name + ".");
    return;
  }
  current_ = name;
  time_ = 0;
  playing_ = true;
  queue_.clear();
}

void AnimationPlayer::playQueued(const std::string& name) {
  if (!hasClip(name)) {
    gameLog().error("AnimationPlayer on " + object().name() + " has no clip " + name + ".");
    return;
  }
  if (!playing_) {
    play(name);
    return;
  }
  queue_.push_back(name);
}

bool AnimationPlayer::isPlaying(const std::string& name) const {
  return playing_ && current_ == name;
}

bool AnimationPlayer::isPlaying() const { return playing_; }

float AnimationPlayer::phase() const {
  const AnimClip* clip = nullptr;
  for (auto& c : clips_)
    if (c.name == current_) clip = &c;
  if (!clip || clip->length <= 0) return playing_ ? 0.0f : 1.0f;
  if (clip->loop) return std::fmod(time_, clip->length) / clip->length;
  return std::min(time_ / clip->length, 1.0f);
}

void AnimationPlayer::update() {
  if (!playing_ || gameClock().worldHeld()) return;
  float speed = 1.0f;
  // Components are never removed one by one, so the count tells when to look again.
  if (object().components().size() != componentsSeen_) {
    componentsSeen_ = object().components().size();
    animator_ = object().get<Animator>();
  }
  if (auto* a = animator_) {
    if (!a->isActiveAndEnabled()) return;  // a switched-off animator holds the pose
    speed = a->speed;
  }
  time_ += gameClock().deltaTime() * speed;
  const AnimClip* clip = nullptr;
  for (auto& c : clips_)
    if (c.name == current_) clip = &c;
  if (!clip || clip->loop || time_ < clip->length) return;
  if (!queue_.empty()) {
    float over = time_ - clip->length;
    current_ = queue_.front();
    queue_.erase(queue_.begin());
    time_ = over;
    return;
  }
  time_ = clip->length;
  playing_ = false;
}

void SoundSource::play() {
  if (clip.empty()) return;
  // Without a mixer nobody knows the clip's length; a second is a fair guess for effects.
  playingUntil = loop ? std::numeric_limits<double>::infinity() : gameClock().time() + 1.0;
  record(*this, clip.name, volume, false);
  if (g_sink) g_sink->play(*this, clip, volume, loop);
}

void SoundSource::playOneShot(const SoundClip& c) {
  if (c.empty()) return;
  record(*this, c.name, volume, false);
  if (g_sink) g_sink->play(*this, c, volume, false);
}

void SoundSource::stop() {
  playingUntil = 0;
  record(*this, clip.name, volume, true);
  if (g_sink) g_sink->stop(*this);
}

void SoundSource::setVolume(float v) {
  volume = v;
  if (g_sink) g_sink->setVolume(*this, v);
}

bool SoundSource::isPlaying() const { return gameClock().time() < playingUntil; }

void SoundSource::start() {
  if (playOnStart) play();
}

}  // namespace wf
