#include "app/Startup.h"

#include <QString>
#include <memory>

#include "app/App.h"
#include "app/MainMenuBar.h"
#include "app/Maker.h"
#include "app/QtPresentation.h"
#include "framework/Dialogs.h"
#include "framework/Runtime.h"
#include "window/wStart.h"

namespace {

// The framework release the program is written against.
constexpr double kFrameworkVersion = 2024.01;

}  // namespace

std::exception_ptr CallFunctionWithExceptionHandling(void (*routine)(void*), void* argument) {
  try {
    routine(argument);
  } catch (const RuntimeException&) {
    return std::current_exception();
  }
  return nullptr;
}

void Main() {
  try {
    Runtime::RuntimeSetExceptionHelper(&CallFunctionWithExceptionHandling);
    Runtime::RuntimeSetFrameworkVersion(kFrameworkVersion);
    EarlyStartup();
    Runtime::RunFrameworkInitialization(&LateStartup);
    Runtime::RuntimeRun();
  } catch (const RuntimeException& exception) {
    Runtime::UnhandledException(exception);
  }
}

void EarlyStartup() {
  Runtime::SetSupportsHiDPI(true);
  Runtime::EnableDarkModeSupport();
  NameTheApplication();
  // Without it Qt's dialogs stay English; loaded when they first show, not before the window.
  SetBeforeQtTexts([] { LoadQtTranslation(); });
  // Kelvarin declares no document file types and adds no application-level menu handlers.
  NewAppInstance();
}

void NewAppInstance() {
  auto app = std::make_shared<App>();
  app->MajorVersion = 1;
  app->MinorVersion = 0;
  app->BugVersion = 0;
  app->NonReleaseVersion = 0;
  app->StageCode = 0;  // development
  app->LongVersion =
      QString::fromUtf8(kAuthorName) + QStringLiteral(" / ") + QString::fromUtf8(kMakerDomain);
  app->ShortVersion = QStringLiteral("1.2");
  app->PackageInfo = QStringLiteral("04/2024");
  app->SetMenuBar(MainMenuBar::ImplicitInstance());
  Runtime::RuntimeRegisterAppObject(std::move(app));
}

void LateStartup() {
  MakeDefaultView();
}

void MakeDefaultView() {
  wStart::ImplicitInstance();
}
