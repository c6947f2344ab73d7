/*
 * Lets the user pick a folder, then collects the pictures in it and loads any prompt file found
 * there. The count label, the fields and the prompt box are updated afterwards, and a new pick is
 * started once a folder has been listed. ShowText draws one loaded prompt line at random.
 */
#include "framework/BuildFlavour.h"
#include "framework/DesktopCheckBox.h"
#include "framework/DesktopLabel.h"
#include "framework/Dialogs.h"
#include "framework/Exceptions.h"
#include "framework/System.h"
#include "framework/TextInputStream.h"
#include "framework/TextRoutines.h"
#include "framework/YieldPoint.h"
#include "helpers/Globals.h"
#include "helpers/Prompts.h"
#include "window/wStart.h"

namespace {

const QString kPromptFileName = QStringLiteral("Textimpulse.txt");
const QString kNotAFolder = QStringLiteral("Das ist kein Ordner!");
const QString kFolderUnreadable = QStringLiteral("Der Ordner kann nicht gelesen werden.");
const QString kPromptFileUnreadable = QStringLiteral("Error accessing file.");
const QString kCountBefore = QStringLiteral("Ziehe ein Bild aus ");
const QString kCountAfter = QStringLiteral(" Bildern");

}  // namespace

void wStart::ChooseFolderButton_Pressed(DesktopButton*) {
  SelectFolderDialog chooser;
  bool listed = false;
  // If the dialog is cancelled, the listing is skipped. The old list stays, only the label and
  // fields are refreshed below, and no new pick is made.
  if (const std::optional<FolderItem> folder = chooser.ShowModal()) {
    if (!folder->IsFolder()) {
      MessageBox(kNotAFolder);
      return;
    }
    arrFiles.clear();
    listed = true;
    try {
      // Pictures are told by name alone: nothing but the name of a child is looked at.
      for (FolderItem child : folder->Children(true)) {
        if (Globals::isPicture(child)) {
          arrFiles.push_back(std::move(child));
        } else if (EqualsIgnoringCase(child.Name(), kPromptFileName)) {
          LoadTextimpulse(child);
        }
        YieldToBackgroundTasks();
      }
    } catch (const IOException&) {
      arrFiles.clear();
      MessageBox(kFolderUnreadable);
    }
  }
  // For example, 12 pictures give "Ziehe ein Bild aus 12 Bildern".
  lblDice()->SetText(kCountBefore + Str(qint64(arrFiles.size())) + kCountAfter);
  ShowFields(true);
  // The prompt box can be ticked only once some prompt lines have been loaded.
  cbTextImpuls()->SetEnabled(!arrText.isEmpty());
  // A new list: the next draw is picked from it, and its picture prepared, right away.
  if (listed) {
    DropPick();
    PickNext();
  }
}

void wStart::LoadTextimpulse(const FolderItem& file) {
  QString text;
  std::shared_ptr<TextInputStream> stream;
  try {
    stream = TextInputStream::Open(file);
    text = stream->ReadAll();
  } catch (const IOException&) {
    MessageBox(kPromptFileUnreadable);
    text.clear();
  }
  // The stream is closed whenever it opened, even if reading failed. In that case the lines
  // appended come from empty text.
  if (stream) stream->Close();
  AppendPromptLines(arrText, text, NativeLineEnding());
}

QString wStart::ShowText() {
  ::Random& generator = System::Random();
  const qint64 count = arrText.size();
  // Each call draws from the same generator as the picture picks. A paint after a pick therefore
  // keeps DropPick from rewinding it.
  const qint64 index = generator.InRange(0, count - 1);
  return arrText.at(index);
}
