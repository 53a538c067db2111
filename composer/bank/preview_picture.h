#pragma once
// The pictures of the picture boxes: a picture file read at the size its box shows it.
#include <QPixmap>
#include <QSize>
#include <QString>

namespace zv {

// A picture file read for a preview box: its natural size and a picture no larger than what the box shows of it,
// each pixel shown the average of the picture's pixels it covers, in the picture's own colours (also one of one
// bit, with a palette or in greys). A PNG is read row by row and a JPEG decoded at the shown size, so neither stands
// whole in memory; any other picture is read whole in its own format, never widened whole to 32 bits a pixel. A
// file that cannot be read gives the empty picture of the main window at its own size.
struct PreviewPicture {
    QPixmap pixmap;
    QSize natural;
    bool loaded = false;
};
PreviewPicture loadPreviewPicture(const QString& path, QSize box);

} // namespace zv
