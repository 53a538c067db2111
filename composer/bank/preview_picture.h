#pragma once
// The pictures of the picture boxes: where a picture stands in its box, and a picture file read at the size its box
// shows it.
#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

class QLabel;
class QWidget;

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

// Where a picture of natural size `picture` stands in a box of inner size `box`: never enlarged, scaled down to
// fit keeping its proportions, centred. r = min(W / w, H / h); r >= 1 gives w x h at ((W - w) / 2, (H - h) / 2),
// else w r x h r at ((W - w r) / 2, (H - h r) / 2).
QRectF fitPicture(QSizeF picture, QSizeF box);

// Shows a picture file fitted into `box` (a picture box), in `image` (a label inside it). Returns the natural
// size used.
QSize showFittedPicture(QWidget* box, QLabel* image, const QString& path);

} // namespace zv
