// An image plug-in that reads the whole content to tell whether it can read it, as a camera-raw
// plug-in does, and then declines: the tests load it to check that Kelvarin never lets Qt's
// format detection, which runs under a lock all image readers share, read past a file's head.
#include <QImageIOPlugin>

class DeepProbePlugin : public QImageIOPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QImageIOHandlerFactoryInterface_iid FILE "deep_probe_plugin.json")

 public:
  Capabilities capabilities(QIODevice* device, const QByteArray& format) const override {
    if (format == "deepprobe") return CanRead;  // shows that the plug-in is loaded
    if (!format.isEmpty() || !device || !device->isReadable() || device->isSequential()) return {};
    const qint64 at = device->pos();
    device->readAll();
    device->seek(at);
    return {};
  }
  QImageIOHandler* create(QIODevice*, const QByteArray&) const override { return nullptr; }
};

#include "deep_probe_plugin.moc"
