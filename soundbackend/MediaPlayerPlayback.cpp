// Qt's media player behind Sound, built as the library kelvarin_sound (see SoundBackend.h).
#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>
#include <type_traits>

#include "framework/SoundBackend.h"

namespace {

// One sound file, played by a QMediaPlayer that sends its sound to the audio output held beside
// it.
class MediaPlayerPlayback final : public SoundPlayback {
 public:
  explicit MediaPlayerPlayback(const QString& path) {
    player_.setAudioOutput(&output_);
    player_.setSource(QUrl::fromLocalFile(path));
  }
  ~MediaPlayerPlayback() override { player_.stop(); }

  // Stopping and rewinding first makes each call start the sound from its beginning, whether it is
  // still playing or has ended.
  void Play() override {
    player_.stop();
    player_.setPosition(0);
    player_.play();
  }
  void Stop() override { player_.stop(); }
  bool IsPlaying() const override { return player_.playbackState() == QMediaPlayer::PlayingState; }
  qint64 Position() const override { return player_.position(); }
  qint64 Duration() const override { return player_.duration(); }

 private:
  QAudioOutput output_;  // before the player, which uses it until its end
  QMediaPlayer player_;
};

}  // namespace

// Hands the caller a new playback; extern "C" keeps the name unmangled, and the assertion below
// ties its type to the entry Sound looks up.
extern "C" Q_DECL_EXPORT SoundPlayback* kelvarin_sound_open(const QString& path) {
  return new MediaPlayerPlayback(path);
}
static_assert(std::is_same_v<decltype(&kelvarin_sound_open), SoundPlaybackEntry>,
              "the entry must match what Sound looks up");
