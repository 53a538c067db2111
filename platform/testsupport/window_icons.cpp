/*
 * Compares pictures pixel by pixel, with both sides converted to ARGB32 first, so pixmaps stored
 * in different formats still compare equal.
 */
#include "platform/testsupport/window_icons.h"

#include <QIcon>
#include <QImage>
#include <QMdiSubWindow>
#include <QPixmap>

namespace plat::test {

namespace {

QImage comparable(const QPixmap& pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

bool iconShowsPicture(const QIcon& icon, const QString& pictureFile)
{
    const QPixmap picture(pictureFile);
    if (picture.isNull() || icon.isNull())
        return false;
    // The icon is rendered at the picture's own size, so an icon that is only scaled differs.
    return comparable(icon.pixmap(picture.size())) == comparable(picture);
}

bool frameShowsPicture(QMdiSubWindow* frame, const QString& pictureFile)
{
    const QPixmap picture(pictureFile);
    if (!frame || picture.isNull())
        return false;
    // If setting the picture as the icon repaints the frame unchanged, the frame already showed
    // that picture.
    const QImage asPainted = comparable(frame->grab());
    frame->setWindowIcon(QIcon(picture));
    return asPainted == comparable(frame->grab());
}

} // namespace plat::test
