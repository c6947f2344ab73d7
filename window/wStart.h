#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "framework/DesktopWindow.h"
#include "framework/FolderItem.h"
#include "framework/Random.h"
#include "helpers/PicturePreparer.h"

class DesktopButton;
class DesktopCanvas;
class DesktopCheckBox;
class DesktopLabel;
class Graphics;
class Picture;
class Sound;

// Kelvarin's one window and the holder of all its state: the picture list, the prompt
// list, the picture drawn last and the music. Every handler of the program is a method here.
class wStart : public DesktopWindow {
 public:
  // The name under which the window is found as its class's one instance.
  static const QString kClassName;

  // The open main window; opens it first when there is none.
  static wStart& ImplicitInstance();

  // The pictures of the folder chosen last, in listing order.
  std::vector<FolderItem> arrFiles;
  // The prompts of every prompt file read in this run; it only ever grows.
  QStringList arrText;
  // The file drawn last, and the picture opened from it.
  std::optional<FolderItem> mFile;
  std::shared_ptr<Picture> mPic;
  // The two-minute music; absent when its file could not be opened.
  std::shared_ptr<Sound> mySound;

  // The controls, looked up in the window's registry.
  DesktopButton* ChooseFolderButton() const;
  DesktopLabel* myLabel(qint64 index) const;
  DesktopLabel* lblDice() const;
  DesktopButton* btnDice() const;
  DesktopCanvas* cnv() const;
  DesktopLabel* Label1() const;
  DesktopLabel* Label2() const;
  DesktopLabel* Label3() const;
  DesktopLabel* Label4() const;
  DesktopCanvas* Canvas1() const;
  DesktopCheckBox* cbTextImpuls() const;
  DesktopCheckBox* cbMusik() const;

  // Handlers of the controls' events.
  void ChooseFolderButton_Pressed(DesktopButton* button);
  void btnDice_Pressed(DesktopButton* button);
  void cnv_ScaleFactorChanged(DesktopCanvas* canvas);
  void cnv_Paint(DesktopCanvas* canvas, Graphics& g, const std::vector<QRect>& areas);
  bool Label2_MouseDown(DesktopLabel* label, qint64 x, qint64 y);
  void Label2_MouseEnter(DesktopLabel* label);
  void Label2_MouseExit(DesktopLabel* label);
  void cbTextImpuls_ValueChanged(DesktopCheckBox* box);
  void cbMusik_ValueChanged(DesktopCheckBox* box);

  // Handlers of the window's own events.
  void Event_Closing();
  void Event_Opening();

  // Appends the non-empty lines of a prompt file to the prompt list.
  void LoadTextimpulse(const FolderItem& file);
  // Shows or hides the five draw controls together.
  void ShowFields(bool show);
  // Opens the file drawn last and shows it fitted to the picture canvas.
  void ShowPic();
  // A prompt picked at random from the prompt list.
  QString ShowText();

 protected:
  void Layout() override;
  void CreateControls() override;
  void Opening() override { Event_Opening(); }
  void Closing() override { Event_Closing(); }

 private:
  void CreateControls0();
  // While the music box is ticked, starts the music again from its beginning.
  void RestartMusic();
  // Sets up the music's player once the window has repainted, so that start-up never pays for it.
  void PrepareMusicSoon();
  // Picks the next draw's file now, with the generator call the press would make, and starts
  // preparing its picture.
  void PickNext();
  // Forgets the pick and its preparation; the generator gets its number back when nothing
  // else has taken one since.
  void DropPick();
  // Shows what the preparation of the drawn file found, or reports why it found nothing;
  // false when a draw on demand has to make the picture after all.
  bool ShowPrepared(PicturePreparer::Outcome prepared);
  // What a draw shows the file as: fitted to the canvas as it is now.
  PicturePreparer::Target DrawTarget(const FolderItem& file) const;

  // The file picked for the next draw, from a list of `count` files, and the generator before
  // and after the pick.
  struct Pick {
    size_t index = 0;
    size_t count = 0;
    Random before;
    Random after;
  };
  std::optional<Pick> nextPick_;
  PicturePreparer preparer_;
  template <class T>
  T* Control(const QString& name) const {
    return Checked<T>(ControlByName(name));
  }
};
