#pragma once

#include <QString>
#include <QStringList>

// Everything that differs between the builds of the program lives here. Each build runs
// with its own flavour; the values of the others stay reachable so that tests on one
// machine can check all three.
enum class BuildFlavour { MacOS, Windows, Linux };

#if defined(Q_OS_MACOS)
inline constexpr BuildFlavour kThisBuild = BuildFlavour::MacOS;
#elif defined(Q_OS_WIN)
inline constexpr BuildFlavour kThisBuild = BuildFlavour::Windows;
#else
inline constexpr BuildFlavour kThisBuild = BuildFlavour::Linux;
#endif

// "Cmd+" on macOS, "Ctrl+" elsewhere.
QString ShortcutPrefix(BuildFlavour flavour = kThisBuild);
// The line ending of the platform's text files: LF, or CR LF on Windows.
QString NativeLineEnding(BuildFlavour flavour = kThisBuild);
// Whether the program's own pictures are found by their bare name (macOS) rather than by
// their file name with extension.
bool OwnPicturesByBareName(BuildFlavour flavour = kThisBuild);
// The places where the resources folder may lie, best first, for a program at
// `executablePath`.
QStringList ResourceFolderCandidates(const QString& executablePath,
                                     BuildFlavour flavour = kThisBuild);
// The font families that stand for the design's "System" font, best first, ahead of the
// platform's own interface font; none where that font is the one the design was made with.
QStringList SystemFontFamilies(BuildFlavour flavour = kThisBuild);
