// Telling pictures by name: the extension routine and the picture test over one table of
// names. Only the name counts, so the items need not exist.
#include <QTest>
#include <filesystem>

#include "helpers/Globals.h"

class NamesTest : public QObject {
  Q_OBJECT

 private slots:
  void extensionAndPictureTest_data() {
    // The name is given as the bytes of the file system's name.
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<bool>("picture");

    QTest::newRow("upper-case extension") << QByteArray("Foto.JPG") << "jpg" << true;
    QTest::newRow("last of several dots") << QByteArray("archiv.tar.GZ") << "gz" << false;
    QTest::newRow("no dot: the whole name") << QByteArray("png") << "png" << true;
    QTest::newRow("hidden .png") << QByteArray(".png") << "png" << true;
    QTest::newRow("hidden .jpg") << QByteArray(".jpg") << "jpg" << true;
    QTest::newRow("ends with a dot") << QByteArray("bild.") << "" << false;
    QTest::newRow("ends with two dots") << QByteArray("bild.png..") << "" << false;
    QTest::newRow("picture before the last dot") << QByteArray("bild.png.txt") << "txt" << false;
    QTest::newRow("longer extension") << QByteArray("bild.jpgx") << "jpgx" << false;
    QTest::newRow("picture after the last dot") << QByteArray("bild.txt.png") << "png" << true;
    QTest::newRow("jpeg in mixed case") << QByteArray("b.Jpeg") << "jpeg" << true;
    QTest::newRow("gif") << QByteArray("c.gif") << "gif" << true;
    QTest::newRow("bmp is no picture") << QByteArray("d.bmp") << "bmp" << false;
    QTest::newRow("prompt file") << QByteArray("Textimpulse.txt") << "txt" << false;
    QTest::newRow("umlauts in the name") << QByteArray("Übermut.PNG") << "png" << true;
    QTest::newRow("blank before the extension") << QByteArray("bild. png") << " png" << false;
    // A name in Latin-1, not valid UTF-8, still gives its extension.
    QTest::newRow("name not valid UTF-8") << QByteArray("Gr\374\337e.GIF") << "gif" << true;
  }

  void extensionAndPictureTest() {
    QFETCH(QByteArray, name);
    QFETCH(QString, extension);
    QFETCH(bool, picture);
    const FolderItem item(std::filesystem::path("/nirgendwo") / name.toStdString());
    QCOMPARE(Globals::mFileExtension(item), extension);
    QCOMPARE(Globals::isPicture(item), picture);
  }
};

QTEST_MAIN(NamesTest)
#include "tst_names.moc"
