#pragma once
// Uncompressed 24-bit bitmap files, private to the library: a 14-byte file header, a 40-byte information
// header, then the pixel rows bottom row first, 3 bytes per pixel (blue, green, red), each row padded with zero
// bytes to a multiple of 4.
#include <QByteArray>
#include <QImage>
#include <QString>

namespace qograph {

// Bytes per pixel row for a width w.
int bmpRowBytes(int width);
// The whole file for a picture.
QByteArray encodeBmp24(const QImage& picture);
// Writes the file safely: into a temporary file beside it, then renamed over it, so a failed write leaves
// an older file intact. Answers 0 or an error number.
int writeBmp24(const QImage& picture, const QString& fileName);

} // namespace qograph
