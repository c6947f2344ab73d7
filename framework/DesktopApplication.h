#pragma once

#include <QString>
#include <memory>

class DesktopMenuBar;

// The application object: the program's version data and its menu bar.
class DesktopApplication {
 public:
  DesktopApplication() = default;
  virtual ~DesktopApplication();
  DesktopApplication(const DesktopApplication&) = delete;
  DesktopApplication& operator=(const DesktopApplication&) = delete;

  int MajorVersion = 0;
  int MinorVersion = 0;
  int BugVersion = 0;
  int NonReleaseVersion = 0;
  int StageCode = 0;  // 0 development, 1 alpha, 2 beta, 3 final
  QString LongVersion;
  QString ShortVersion;
  QString PackageInfo;

  DesktopMenuBar* MenuBar() const { return menuBar_.get(); }
  // The menu bar every window of the application shows (on macOS, the screen's).
  void SetMenuBar(std::shared_ptr<DesktopMenuBar> menuBar);

 private:
  std::shared_ptr<DesktopMenuBar> menuBar_;
};
