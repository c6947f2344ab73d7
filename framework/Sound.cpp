/*
 * Holds a file path and makes its player lazily: Playback creates it through OpenSoundPlayback on
 * first need and keeps it, so Prepare and Play share one player. The queries never create it and
 * answer false or 0 before it exists.
 */
#include "framework/Sound.h"

#include <QFile>

#include "framework/Exceptions.h"
#include "framework/SoundBackendLoader.h"

Sound::Sound(QString path) : path_(std::move(path)) {}

Sound::~Sound() = default;

std::shared_ptr<Sound> Sound::Open(const FolderItem& file) {
  // Only a regular file that opens is taken; a folder, pipe or device is refused there.
  try {
    file.OpenForReading();
  } catch (const IOException&) {
    return nullptr;
  }
  return std::shared_ptr<Sound>(new Sound(file.Path()));
}

SoundPlayback* Sound::Playback() {
  // A null result leaves playback_ empty, so each later Play asks again and again gets null.
  if (!playback_) playback_ = OpenSoundPlayback(path_);
  return playback_.get();
}

void Sound::Prepare() {
  Playback();
}

void Sound::Play() {
  if (SoundPlayback* playback = Playback()) playback->Play();
}

void Sound::Stop() {
  if (playback_) playback_->Stop();
}

bool Sound::IsPlaying() const {
  return playback_ && playback_->IsPlaying();
}

qint64 Sound::Position() const {
  return playback_ ? playback_->Position() : 0;
}
qint64 Sound::Duration() const {
  return playback_ ? playback_->Duration() : 0;
}
