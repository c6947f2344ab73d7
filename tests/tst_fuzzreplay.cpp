// The fuzzers' seed corpus and every input a fuzzer once crashed on, replayed through the same
// code as the fuzzers, so that a fixed crash stays fixed in every build, clang or not.
#include <QDir>
#include <QFile>
#include <QTest>

#include "fuzz/FuzzTargets.h"
#include "support/TestSupport.h"

namespace {

using Target = void (*)(const uint8_t*, size_t);

void addInputs(const QString& target) {
  for (const QString& kind : {QStringLiteral("corpus"), QStringLiteral("regressions")}) {
    const QDir folder(sourcePath(QStringLiteral("fuzz/%1/%2").arg(kind, target)));
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
      QTest::newRow(qPrintable(kind + '/' + name)) << folder.filePath(name);
    }
  }
}

void replay(Target target) {
  QFETCH(QString, path);
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  target(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
}

}  // namespace

class FuzzReplayTest : public QObject {
  Q_OBJECT

 private slots:
  void picture_data() {
    QTest::addColumn<QString>("path");
    addInputs(QStringLiteral("picture"));
  }
  void picture() { replay(&FuzzTargets::PictureFromBytes); }

  void prompts_data() {
    QTest::addColumn<QString>("path");
    addInputs(QStringLiteral("prompts"));
  }
  void prompts() { replay(&FuzzTargets::PromptsFromBytes); }
};

QTEST_MAIN(FuzzReplayTest)
#include "tst_fuzzreplay.moc"
