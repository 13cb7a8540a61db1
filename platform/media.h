// Animation and sound. Headless, sounds are recorded (see `soundLog()`) instead of heard; the
// window front end plays them through the mixer. Clips are names with lengths.
#pragma once

#include "platform/engine.h"

#include <string>
#include <vector>

namespace wf {

// An animation clip: a name the renderer knows ("fly", "death", "glide", "fallen", "fire",
// "reload", "pick", "idle", ...) and its length in seconds.
struct AnimClip {
  std::string name;
  float length = 1.0f;
  bool loop = false;
  bool empty() const { return name.empty(); }
};

class Animator;

// Plays named clips on its object. Time advances with the scaled game clock, times the
// object's `Animator` speed when it has one (a disabled Animator holds the pose).
class AnimationPlayer : public Component {
 public:
  void addClip(const AnimClip& clip);
  bool hasClip(const std::string& name) const;
  // Length of a clip in seconds; 0 (and an error logged) when the clip is unknown.
  float length(const std::string& name) const;
  // Starts a clip from its beginning, replacing the current one; unknown names log an error.
  void play(const std::string& name);
  void play(const AnimClip& clip) { play(clip.name); }
  // Plays the clip after the current and already queued ones end.
  void playQueued(const std::string& name);
  // A clip is playing: the named one, or any.
  bool isPlaying(const std::string& name) const;
  bool isPlaying() const;
  const std::string& current() const { return current_; }
  float currentTime() const { return time_; }  // seconds into the current clip
  // Normalised progress of the current clip, 0..1 (looping clips wrap).
  float phase() const;

  void update() override;

 private:
  std::vector<AnimClip> clips_;
  std::vector<std::string> queue_;
  std::string current_;
  float time_ = 0;
  bool playing_ = false;
  // The object's Animator, looked up again only when the object gains components.
  Animator* animator_ = nullptr;
  std::size_t componentsSeen_ = 0;
};

// Speed and enable flag for an object's animation.
class Animator : public Component {
 public:
  float speed = 1.0f;
};

struct SoundClip {
  std::string name;  // "shot", "reload", "click", "quack", "duck_death", "crow", "whistle",
                     // "splash", "pass", "fail", "music", ...
  bool empty() const { return name.empty(); }
};

class SoundSource : public Component {
 public:
  SoundClip clip;
  float volume = 1.0f;  // 0..1
  bool loop = false;
  bool playOnStart = false;
  void play();                           // plays `clip` (restarts it)
  void playOneShot(const SoundClip& c);  // plays c over whatever plays, at `volume`
  void stop();
  // Changes `volume`, for what is already playing too (a music loop follows its slider).
  void setVolume(float v);
  bool isPlaying() const;
  void start() override;

  // Set by the audio back end.
  double playingUntil = 0;  // game-clock time the current clip ends (loops: forever)
};

struct SoundEvent {
  std::string clip;
  float volume = 1;
  std::string object;  // name of the playing object
  bool stop = false;
};
// The sounds played since the engine started (headless and windowed alike), the latest 4096 to
// 8192 of them: past 8192 the older half is dropped.
std::vector<SoundEvent>& soundLog();

// Back end the engine forwards plays to (the mixer in a window; none headless).
class AudioSink {
 public:
  virtual ~AudioSink() = default;
  virtual void play(const SoundSource& src, const SoundClip& clip, float volume, bool loop) = 0;
  virtual void stop(const SoundSource& src) = 0;
  // The source's volume changed while its sounds may be playing.
  virtual void setVolume(const SoundSource&, float) {}
};
void setAudioSink(AudioSink* sink);

}  // namespace wf
