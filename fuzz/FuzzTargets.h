#pragma once

// The code paths the fuzzers drive, shared by the libFuzzer programs and the replay test that
// runs the seed corpus and every kept regression through the same code without clang.
#include <QByteArray>
#include <QGuiApplication>
#include <QStringList>
#include <cstdint>
#include <cstdlib>

#include "framework/BuildFlavour.h"
#include "framework/Exceptions.h"
#include "framework/Graphics.h"
#include "framework/Picture.h"
#include "framework/TextDecoding.h"
#include "framework/TextRoutines.h"
#include "helpers/Globals.h"
#include "helpers/Prompts.h"

namespace FuzzTargets {

// The canvas a picture is fitted into; small, so that a fuzzer runs many inputs a second.
constexpr qint64 kCanvasWidth = 320;
constexpr qint64 kCanvasHeight = 200;
// Prompts painted for each input: the first few show what painting odd text does.
constexpr int kPaintedPrompts = 3;

// Pictures and text need a GUI application; the fuzzers make one on the offscreen platform.
// It lives until the process ends: destroyed at exit, Qt would drop its font caches without
// freeing them all, which the leak check would report after every run.
inline void EnsureGuiApplication() {
  if (QCoreApplication::instance()) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "kelvarin-fuzz";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  Q_UNUSED(app);
}

// Bytes opened as a picture and fitted, as a draw does. A fitted picture that is empty or
// larger than its canvas is a fault.
inline void PictureFromBytes(const uint8_t* data, size_t size) {
  const std::shared_ptr<Picture> picture =
      Picture::FromData(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
  if (!picture) return;
  try {
    const std::shared_ptr<Picture> fitted = Globals::Scale(*picture, kCanvasWidth, kCanvasHeight);
    if (fitted->Width() < 1 || fitted->Width() > kCanvasWidth || fitted->Height() < 1 ||
        fitted->Height() > kCanvasHeight) {
      std::abort();
    }
  } catch (const RuntimeException&) {
    // Undecodable pixels: the draw reports them to the user.
  }
}

// Bytes read as a prompt file for each build's line ending; each prompt is cut at "|" and
// its first two lines are painted the way the overlay paints them.
inline void PromptsFromBytes(const uint8_t* data, size_t size) {
  const QString text =
      DecodeText(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
  Picture band(kCanvasWidth, 100, 32);
  Graphics g = band.Graphics();
  g.SetFontName(QStringLiteral("Helvetica"));
  for (const BuildFlavour flavour :
       {BuildFlavour::MacOS, BuildFlavour::Windows, BuildFlavour::Linux}) {
    QStringList prompts;
    const QString lineEnding = NativeLineEnding(flavour);
    AppendPromptLines(prompts, text, lineEnding);
    for (qsizetype i = 0; i < prompts.size(); ++i) {
      if (prompts[i].isEmpty() || prompts[i].contains(lineEnding)) std::abort();
      const QStringList parts = Split(prompts[i], QStringLiteral("|"));
      if (flavour != kThisBuild || i >= kPaintedPrompts || parts.isEmpty()) continue;
      g.SetFontSize(20);
      g.DrawText(parts.at(0), 20, 35, double(kCanvasWidth - 40), false);
      if (parts.size() == 2) {
        g.SetFontSize(14);
        g.DrawText(parts.at(1), 20, 85, 0, false);
      }
    }
  }
}

}  // namespace FuzzTargets
