#pragma once

#include <QString>
#include <memory>

#include "framework/FolderItem.h"

class SoundPlayback;

// A piece of music in a file. The media player behind it, in a library of its own (see
// SoundBackend.h), is loaded and set up at Prepare or at the first Play, whichever comes first,
// so a program that never plays does not pay for it at start. Without that library the sound
// stays silent: Play does nothing and IsPlaying stays false.
class Sound {
 public:
  // The sound in `file`, or null when the file is missing or cannot be read.
  static std::shared_ptr<Sound> Open(const FolderItem& file);
  ~Sound();

  // Sets up the player and starts loading the piece without playing it, so that a later Play
  // starts at once. Setting up blocks the caller for about as long as a window's start; call it
  // when the music is likely to be wanted. Does nothing once set up.
  void Prepare();
  // Plays the piece once from its beginning, without waiting for it.
  void Play();
  // Ends the playback at once; does nothing when nothing plays.
  void Stop();
  bool IsPlaying() const;
  // Milliseconds from the beginning, and the piece's length once known (else 0).
  qint64 Position() const;
  qint64 Duration() const;

 private:
  explicit Sound(QString path);
  SoundPlayback* Playback();

  QString path_;
  std::unique_ptr<SoundPlayback> playback_;
};
