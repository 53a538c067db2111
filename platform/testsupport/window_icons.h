#pragma once
// Window icons as the user sees them: whether an icon shows exactly the picture of a file, and whether the frame
// of a child window paints the icon of a picture file in its title bar (and not, say, the toolkit's logo).
#include <QString>

class QIcon;
class QMdiSubWindow;

namespace plat::test {

bool iconShowsPicture(const QIcon& icon, const QString& pictureFile);

// Compares the frame as it paints itself with the same frame given the picture as its icon; the frame keeps that
// icon afterwards.
bool frameShowsPicture(QMdiSubWindow* frame, const QString& pictureFile);

} // namespace plat::test
