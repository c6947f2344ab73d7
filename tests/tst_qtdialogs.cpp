// Qt's own dialogs as the writer meets them: titled with the program's name and, with Qt's
// German catalogue, in German; without the catalogue they stay English and still work.
#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/QtPresentation.h"
#include "framework/Dialogs.h"
#include "support/TestSupport.h"

namespace {

constexpr int kDialogWaitMs = 5000;

// Runs `inspect` on the next modal dialog once it is shown, then closes that dialog. The
// dialog opens after this returns, so the look waits on a timer, bounded.
void inspectNextDialog(std::function<void(QDialog&)> inspect) {
  auto* timer = new QTimer;
  const QDeadlineTimer deadline(kDialogWaitMs);
  QObject::connect(timer, &QTimer::timeout, [timer, deadline, inspect] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog && !deadline.hasExpired()) return;
    timer->stop();
    timer->deleteLater();
    if (!dialog) return;  // the caller finds nothing recorded
    inspect(*dialog);
    dialog->reject();
  });
  timer->start(20);
}

// What the folder chooser shows: its title, its buttons and its labels.
struct ChooserTexts {
  QString title;
  QStringList buttons;
  QStringList labels;
};

ChooserTexts showFolderChooser() {
  ChooserTexts seen;
  inspectNextDialog([&seen](QDialog& dialog) {
    seen.title = dialog.windowTitle();
    for (const QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>()) {
      for (const QAbstractButton* button : box->buttons()) seen.buttons << button->text();
    }
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
      if (!label->text().isEmpty()) seen.labels << label->text();
    }
  });
  const std::optional<FolderItem> chosen = SelectFolderDialog().ShowModal();
  if (chosen) seen.title = QStringLiteral("(a folder was chosen)");
  return seen;
}

}  // namespace

class QtDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs first, before any catalogue is loaded in this process.
  void withoutQtsCatalogueTheChooserStaysEnglish() {
    TempFolder empty;
    QVERIFY(!LoadQtTranslation({empty.path()}));
    const ChooserTexts seen = showFolderChooser();
    QCOMPARE(seen.title, QStringLiteral("Find Directory"));
    QVERIFY2(seen.buttons.contains(QStringLiteral("&Choose")), qPrintable(seen.buttons.join('|')));
    QVERIFY2(seen.labels.contains(QStringLiteral("Look in:")), qPrintable(seen.labels.join('|')));
  }

  void withQtsCatalogueTheChooserSpeaksGerman() {
    QVERIFY2(LoadQtTranslation(), qPrintable(QtTranslationsFolders().join(", ")));
    const ChooserTexts seen = showFolderChooser();
    QCOMPARE(seen.title, QStringLiteral("Verzeichnis suchen"));
    QVERIFY2(seen.buttons.contains(QStringLiteral("&Auswählen")),
             qPrintable(seen.buttons.join('|')));
    QVERIFY2(seen.buttons.contains(QStringLiteral("Abbrechen")),
             qPrintable(seen.buttons.join('|')));
    QVERIFY2(seen.labels.contains(QStringLiteral("Suchen in:")), qPrintable(seen.labels.join('|')));
  }

  // Windows' deploy tool writes one combined catalogue, qt_de.qm, into its own folder.
  void aCombinedCatalogueInALaterFolderIsFound() {
    TempFolder empty;
    TempFolder deployed;
    QVERIFY(QFile::copy(QtTranslationsFolders().first() + QStringLiteral("/qtbase_de.qm"),
                        deployed.filePath(QStringLiteral("qt_de.qm"))));
    QVERIFY(LoadQtTranslation({empty.path(), deployed.path()}));
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Find Directory"),
             QStringLiteral("Verzeichnis suchen"));
  }

  // The step set to run before Qt's own texts runs once, as the first Qt dialog opens.
  void theFirstQtDialogRunsTheStepBeforeQtTexts() {
    static int ran = 0;
    SetBeforeQtTexts([] { ++ran; });
    QCOMPARE(ran, 0);
    showFolderChooser();
    QCOMPARE(ran, 1);
    inspectNextDialog([](QDialog&) {});
    MessageBox(QStringLiteral("Das ist kein Ordner!"));
    QCOMPARE(ran, 1);
    SetBeforeQtTexts(nullptr);
  }

  void messagesAreTitledWithTheProgramsName() {
    NameTheApplication();
    QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Kelvarin"));
    QString title, text;
    inspectNextDialog([&](QDialog& dialog) {
      title = dialog.windowTitle();
      if (auto* box = qobject_cast<QMessageBox*>(&dialog)) text = box->text();
    });
    MessageBox(QStringLiteral("Das ist kein Ordner!"));
    QCOMPARE(title, QStringLiteral("Kelvarin"));
    QCOMPARE(text, QStringLiteral("Das ist kein Ordner!"));
  }
};

QTEST_MAIN(QtDialogsTest)
#include "tst_qtdialogs.moc"
