#pragma once

#include <QString>
#include <QtGlobal>

// The media player behind Sound. It lives in a library of its own (kelvarin_sound, the only
// part of the program that links Qt Multimedia), which Sound loads when the music is first
// prepared or played: a start without music then neither maps Qt Multimedia's libraries nor
// pays for their memory.
class SoundPlayback {
 public:
  virtual ~SoundPlayback() = default;

  // From the beginning, without waiting.
  virtual void Play() = 0;
  virtual void Stop() = 0;
  virtual bool IsPlaying() const = 0;
  virtual qint64 Position() const = 0;
  virtual qint64 Duration() const = 0;
};

// The library's one entry: a player that starts loading the file at `path` without playing it.
// The caller owns the result. Looked up by the name kSoundPlaybackEntry.
using SoundPlaybackEntry = SoundPlayback* (*)(const QString& path);
inline constexpr char kSoundPlaybackEntry[] = "kelvarin_sound_open";
