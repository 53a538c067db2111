#include "common/frm_image.h"

#include "common/window_helpers.h"
#include "platform/core/events.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/ui.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPointer>

namespace common {

FrmImage::FrmImage() : plat::Form(QString::fromLatin1(Name))
{
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    setAutoFillBackground(true);

    // Sized and centred by ShowPicture and the resize handling.
    img = plat::addControl<QLabel>(this, QStringLiteral("img"), QRect());
    img->setScaledContents(true); // a stretching image: the picture fills the control's size
    img->hide();
}

void FrmImage::onLoad()
{
    setCloseButtonOnly(this);
    // Out of sight until ShowPicture places it.
    setGeometryTwips(-30000, -30000, 10, 10);
    if (QMdiArea* area = plat::windows().mdiArea())
        connect(area, &QMdiArea::subWindowActivated, this, &FrmImage::subWindowActivated);
}

void FrmImage::subWindowActivated(QMdiSubWindow* sub)
{
    if (isClosing())
        return;
    if (sub && sub == subWindow()) {
        m_wasActive = true;
        return;
    }
    // Another child window became active (not merely the program losing the focus, which gives no window).
    if (sub && m_wasActive)
        unload();
}

void FrmImage::ShowPicture(const QString& FileName, std::optional<double> Size)
{
    const double factor = Size ? *Size / 100.0 : 1.0;

    // The natural size first (in twips, 15 per pixel), then stretched by the factor.
    const QPixmap picture = LoadPictureOrEmpty(FileName);
    img->setPixmap(picture);
    const int naturalW = plat::pixelsToTwips(picture.width());
    const int naturalH = plat::pixelsToTwips(picture.height());
    const int w = qRound(naturalW * factor);
    const int h = qRound(naturalH * factor);
    img->resize(plat::twipsToPixels(w), plat::twipsToPixels(h));

    setCaption(FileName.toLower());

    // Room for the frame and the title bar; the resize handler centres the picture in what results.
    const QRect outer = geometryTwips();
    setGeometryTwips(outer.left(), outer.top(), w + 300, h + 600);
    onResize();

    img->show();
    showAndRaise();
    // Events run here (the window repaints); any handler may close this window meanwhile.
    QPointer<FrmImage> self(this);
    plat::pumpEvents();
    if (!self || self->isClosing())
        return;
    plat::centerInMainWindow(this);
}

void FrmImage::onResize()
{
    img->move((width() - img->width()) / 2, (height() - img->height()) / 2);
}

QSize FrmImage::pictureSizeTwips() const
{
    return QSize(plat::pixelsToTwips(img->width()), plat::pixelsToTwips(img->height()));
}

} // namespace common
