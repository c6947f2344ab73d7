/*
 * Keeps all process-wide runtime state in one function-local static State. RuntimeInit makes the
 * QApplication, RuntimeRun marks the loop running while exec lasts, and Quit ends that loop or,
 * before it, makes RuntimeRun return at once. Guarded sends every escaping exception to report,
 * which shows a box only during the loop and otherwise flags the run for exit status 1.
 */
#include "framework/Runtime.h"

#include <QApplication>
#include <QTextStream>
#include <cstdio>
#include <vector>

#include "framework/DesktopApplication.h"
#include "framework/Dialogs.h"

namespace Runtime {
namespace {

struct State {
  std::vector<QByteArray> arguments;  // kept, never read: the program takes no options
  // QApplication keeps references to argc and argv, so they live in the static State rather than
  // on RuntimeInit's stack; qtArgv ends with a null entry.
  int qtArgc = 1;
  char* qtArgv[2] = {nullptr, nullptr};
  QByteArray programName;
  ExceptionHelper exceptionHelper = nullptr;
  double frameworkVersion = 0;
  bool hiDpi = false;
  bool darkMode = false;
  std::shared_ptr<DesktopApplication> app;
  bool loopRunning = false;
  bool quitRequested = false;
  int exitCode = 0;
  bool failedBeforeLoop = false;
};

State& state() {
  static State s;
  return s;
}

void report(const QString& className, const QString& message) {
  QTextStream(stderr) << "Kelvarin: unhandled " << className << ": " << message << Qt::endl;
  // Outside the event loop only standard error reports the failure, and RuntimeExit later gives
  // status 1.
  if (!state().loopRunning) {
    state().failedBeforeLoop = true;
    return;
  }
  const QString detail = message.isEmpty() ? className : className + QStringLiteral(": ") + message;
  MessageBox(QStringLiteral("Bei dieser Aktion ist ein unerwarteter Fehler aufgetreten (%1). "
                            "Sie wurde abgebrochen; du kannst weiterarbeiten.")
                 .arg(detail));
}

void callStdFunction(void* routine) {
  (*static_cast<const std::function<void()>*>(routine))();
}

}  // namespace

void RuntimeInit(int argc, char** argv) {
  State& s = state();
  for (int i = 0; i < argc; ++i) s.arguments.emplace_back(argv[i]);
  s.programName = argc > 0 && argv[0] ? QByteArray(argv[0]) : QByteArray("kelvarin");
  s.qtArgv[0] = s.programName.data();
  if (!QCoreApplication::instance()) new QApplication(s.qtArgc, s.qtArgv);
}

void RuntimePerformInitializers() {}

void RuntimeSetExceptionHelper(ExceptionHelper helper) {
  state().exceptionHelper = helper;
}
void RuntimeSetFrameworkVersion(double version) {
  state().frameworkVersion = version;
}
double FrameworkVersion() {
  return state().frameworkVersion;
}
void SetSupportsHiDPI(bool supported) {
  state().hiDpi = supported;
}
void EnableDarkModeSupport() {
  state().darkMode = true;
}

void RuntimeRegisterAppObject(std::shared_ptr<DesktopApplication> app) {
  if (!app) throw NilObjectException(QStringLiteral("No application object to register."));
  if (state().app)
    throw RuntimeException(QStringLiteral("An application object is already registered."));
  state().app = std::move(app);
}

DesktopApplication* AppObject() {
  return state().app.get();
}

void RunFrameworkInitialization(void (*lateStartup)()) {
  if (lateStartup) lateStartup();
}

int RuntimeRun() {
  State& s = state();
  // A Quit before the loop starts means the loop never runs; its exit code is returned instead.
  if (s.quitRequested) return s.exitCode;
  s.loopRunning = true;
  // Its destructor clears loopRunning even when exec ends by an exception.
  struct LoopFlag {
    ~LoopFlag() { state().loopRunning = false; }
  } flag;
  s.exitCode = QApplication::exec();
  return s.exitCode;
}

void Quit(int exitCode) {
  State& s = state();
  s.exitCode = exitCode;
  if (s.loopRunning) {
    QCoreApplication::exit(exitCode);
  } else {
    s.quitRequested = true;
  }
}

bool EventLoopRunning() {
  return state().loopRunning;
}

void UnhandledException(const RuntimeException& exception) {
  report(exception.ClassName(), exception.Message());
}

void Guarded(const std::function<void()>& routine) {
  try {
    const ExceptionHelper helper = state().exceptionHelper;
    if (!helper) {
      routine();
      return;
    }
    // The helper takes a void*, so the routine is passed without const; callStdFunction only calls
    // it through a const pointer.
    auto* argument = const_cast<std::function<void()>*>(&routine);
    // An escaped RuntimeException comes back as a pointer and is rethrown so that the catch below
    // reports it like a direct throw.
    if (std::exception_ptr escaped = helper(&callStdFunction, argument))
      std::rethrow_exception(escaped);
  } catch (const RuntimeException& e) {
    UnhandledException(e);
  } catch (const std::exception& e) {
    report(QStringLiteral("std::exception"), QString::fromLocal8Bit(e.what()));
  } catch (...) {
    report(QStringLiteral("unknown exception"), QString());
  }
}

void RuntimePerformFinalizers() {
  State& s = state();
  s.app.reset();
  s.quitRequested = false;
}

int RuntimeExit() {
  State& s = state();
  // A failure reported before the loop overrides the loop's exit code; both are reset so a later
  // run starts from zero.
  const int status = s.failedBeforeLoop ? 1 : s.exitCode;
  s.failedBeforeLoop = false;
  s.exitCode = 0;
  return status;
}

}  // namespace Runtime
