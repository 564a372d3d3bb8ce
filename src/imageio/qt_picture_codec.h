#pragma once
// The picture codec on Qt's image I/O (QImageReader, QImageWriter): every format Qt and its
// installed plugins read and write, behind the plain table of picture_codec.h.
#include "imageio/picture_codec.h"

namespace kav::imageio {

const KavPictureCodec& QtPictureCodec();

}  // namespace kav::imageio
