#include "graph/qograph_bmp_p.h"
#include "graph/qograph_dispids.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace qograph {

namespace {

void put16(QByteArray& b, int at, uint16_t v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char((v >> 8) & 0xFF);
}

void put32(QByteArray& b, int at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

int errorFromErrno(int e, int fallback)
{
    switch (e) {
    case ENOENT:
    case ENOTDIR:
        return error::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
        return error::PermissionDenied;
    case ENOSPC:
    case EDQUOT:
        return error::DiskFull;
    default:
        return fallback;
    }
}

// Why a file cannot be made or replaced, asked of the file system itself: errno is not a reliable witness once
// Qt's own calls have run. 0 when neither the folder nor the file explains it.
int openError(const QString& fileName)
{
    const QFileInfo target(fileName);
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir())
        return error::PathNotFound;
    if (target.exists() && !target.isWritable())
        return error::PermissionDenied;
    if (!folder.isWritable()) // the new picture is written beside the old one, then renamed over it
        return error::PermissionDenied;
    return error::Ok;
}

} // namespace

int bmpRowBytes(int width)
{
    return ((3 * width + 3) / 4) * 4;
}

QByteArray encodeBmp24(const QImage& picture)
{
    const QImage img = picture.convertToFormat(QImage::Format_RGB32);
    const int w = img.width();
    const int h = img.height();
    const int r = bmpRowBytes(w);
    QByteArray b(54 + qsizetype(h) * r, '\0');
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, uint32_t(h * r + 54));
    put16(b, 6, 0);
    put16(b, 8, 0);
    put32(b, 10, 54);
    put32(b, 14, 40);
    put32(b, 18, uint32_t(w));
    put32(b, 22, uint32_t(h));
    put16(b, 26, 1);
    put16(b, 28, 24);
    // compression, image size, resolutions and colour counts stay 0
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        char* row = b.data() + 54 + qsizetype(h - 1 - y) * r;
        for (int x = 0; x < w; ++x) {
            row[3 * x] = char(qBlue(line[x]));
            row[3 * x + 1] = char(qGreen(line[x]));
            row[3 * x + 2] = char(qRed(line[x]));
        }
    }
    return b;
}

int writeBmp24(const QImage& picture, const QString& fileName)
{
    if (fileName.isEmpty())
        return error::PathFileAccessError;
    if (QFileInfo(fileName).isDir())
        return error::PathFileAccessError;
    const QByteArray bytes = encodeBmp24(picture);
    QSaveFile file(fileName);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        const int e = errno;
        const int known = openError(fileName);
        return known != error::Ok ? known : errorFromErrno(e, error::PathFileAccessError);
    }
    if (file.write(bytes) != bytes.size()) {
        const int e = errno;
        file.cancelWriting();
        return errorFromErrno(e, error::PathFileAccessError);
    }
    errno = 0;
    if (!file.commit())
        return errorFromErrno(errno, error::PathFileAccessError);
    return error::Ok;
}

} // namespace qograph
