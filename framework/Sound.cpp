#include "framework/Sound.h"

#include <QAudioOutput>
#include <QFile>
#include <QMediaPlayer>

#include "framework/Exceptions.h"

Sound::Sound(QUrl source) : source_(std::move(source)) {}

Sound::~Sound() {
  if (player_) player_->stop();
}

std::shared_ptr<Sound> Sound::Open(const FolderItem& file) {
  if (file.IsFolder()) return nullptr;
  try {
    file.OpenForReading();
  } catch (const IOException&) {
    return nullptr;
  }
  return std::shared_ptr<Sound>(new Sound(QUrl::fromLocalFile(file.Path())));
}

QMediaPlayer& Sound::Player() {
  if (!player_) {
    output_ = std::make_unique<QAudioOutput>();
    player_ = std::make_unique<QMediaPlayer>();
    player_->setAudioOutput(output_.get());
    player_->setSource(source_);
  }
  return *player_;
}

void Sound::Prepare() {
  Player();
}

void Sound::Play() {
  QMediaPlayer& player = Player();
  player.stop();
  player.setPosition(0);
  player.play();
}

void Sound::Stop() {
  if (player_) player_->stop();
}

bool Sound::IsPlaying() const {
  return player_ && player_->playbackState() == QMediaPlayer::PlayingState;
}

qint64 Sound::Position() const {
  return player_ ? player_->position() : 0;
}
qint64 Sound::Duration() const {
  return player_ ? player_->duration() : 0;
}
