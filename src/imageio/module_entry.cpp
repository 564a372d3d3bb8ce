// The entry of kav-imageio.so, the module that `kav` loads on its first general read or write,
// so that its other commands never pay for loading Qt.
#include <QtGlobal>

#include "imageio/qt_picture_codec.h"

namespace {

// Qt's warnings (a decoder's complaint about a damaged file, say) would come out on kav's
// standard error beside its own one-line message; the codec's outcome says what matters.
void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

extern "C" __attribute__((visibility("default"))) const KavPictureCodec* kav_picture_codec(void) {
    qInstallMessageHandler(Quiet);
    return &kav::imageio::QtPictureCodec();
}
