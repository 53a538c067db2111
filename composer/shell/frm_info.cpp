/*
 * Builds the logo and information window from a single shared set of InfoWindowValues that
 * setInfoWindowValues fills. Two white panels occupy the same spot. ShowLogo shows picLogo and
 * starts a timer whose timeout unloads the window, while ShowInfo stops that timer and shows
 * picInfo. Every path that ends the logo calls the optional setLogoShowing callback with false,
 * and ShowLogo calls it with true. The pictures are loaded at construction, while the database
 * path and the version line are read in onLoad.
 */
#include "composer/shell/frm_info.h"

#include "composer/shell/access_keys.h"
#include "platform/core/folders.h"
#include "platform/widgets/ui.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

namespace zv {

namespace {

InfoWindowValues& values()
{
    // A function-local static, so the values are created on first use and shared by every FrmInfo.
    static InfoWindowValues v;
    return v;
}

// Both colours are given as BGR integers and converted by colorFromBgr.
const QColor kLightGreen = plat::colorFromBgr(0x00C0FFC0);
const QColor kLightYellow = plat::colorFromBgr(0x00C0FFFF);

void setBackground(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::Base, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QLabel* pictureLabel(QWidget* parent, const QString& name, const QString& file)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    QPixmap pix;
    // An empty file name leaves a null pixmap, so the label shows no picture.
    if (!file.isEmpty())
        pix.load(plat::programFile(file));
    l->setPixmap(pix);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

QLabel* textLabel(QWidget* parent, const QString& name, const QString& text, double points, bool bold)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    // Plain text, so the caption is never read as rich text.
    l->setTextFormat(Qt::PlainText);
    QFont f(QStringLiteral("Times New Roman"));
    f.setPointSizeF(points);
    f.setBold(bold);
    l->setFont(f);
    return l;
}

} // namespace

void setInfoWindowValues(const InfoWindowValues& v)
{
    values() = v;
}

const InfoWindowValues& infoWindowValues()
{
    return values();
}

FrmInfo::FrmInfo() : plat::Form(QString::fromLatin1(Name))
{
    // The pictures are taken from the values present when the window is built. Changing the values
    // later changes only what onLoad reads.
    const InfoWindowValues& v = values();

    tmrLogo = new QTimer(this);
    tmrLogo->setObjectName(QStringLiteral("tmrLogo"));
    tmrLogo->setInterval(LogoMilliseconds);
    connect(tmrLogo, &QTimer::timeout, this, &FrmInfo::tmrLogo_Timer);

    picLogo = pictureLabel(this, QStringLiteral("picLogo"), v.logoPicture);
    setBackground(picLogo, Qt::white);
    // Positions and sizes are in twips. Both panels sit at 0,0, and only one of them is shown at a
    // time.
    plat::setGeometryTwips(picLogo, 0, 0, 5310, 1035);

    picInfo = new QWidget(this);
    picInfo->setObjectName(QStringLiteral("picInfo"));
    setBackground(picInfo, Qt::white);
    plat::setGeometryTwips(picInfo, 0, 0, 4215, 3735);

    QLabel* image2 = pictureLabel(picInfo, QStringLiteral("Image2"), v.titlePicture);
    plat::setGeometryTwips(image2, 825, 225, 2655, 510);

    auto* picture3 = new QWidget(picInfo);
    picture3->setObjectName(QStringLiteral("Picture3"));
    setBackground(picture3, kLightGreen);
    plat::setGeometryTwips(picture3, 165, 960, 3855, 1215);

    QLabel* image1 = pictureLabel(picture3, QStringLiteral("Image1"), v.emblemPicture);
    image1->setFrameShape(QFrame::Box);
    plat::setGeometryTwips(image1, 3165, 30, 630, 630);

    QLabel* makers1 = textLabel(picture3, QStringLiteral("Label3_0"), QStringLiteral("Ontwerp en programmatuur:"), 9, false);
    plat::setGeometryTwips(makers1, 120, 120, 3000, 225);
    // Left empty here; onLoad fills it.
    versionLabel = textLabel(picture3, QStringLiteral("Label3_1"), QString(), 9, false);
    plat::setGeometryTwips(versionLabel, 120, 360, 3000, 225);
    QLabel* makers2 = textLabel(picture3, QStringLiteral("Label2"), QStringLiteral("het Zolvano-team"), 9, false);
    plat::setGeometryTwips(makers2, 120, 840, 3000, 225);

    auto* picture2 = new QWidget(picInfo);
    picture2->setObjectName(QStringLiteral("Picture2"));
    setBackground(picture2, kLightGreen);
    plat::setGeometryTwips(picture2, 165, 2310, 3855, 735);

    QLabel* dbCaption = textLabel(picture2, QStringLiteral("Label3_3"), QStringLiteral("gebruikte databank"), 9.75, true);
    dbCaption->setAttribute(Qt::WA_TranslucentBackground);
    plat::setGeometryTwips(dbCaption, 120, 60, 3000, 255);

    txtDatabase = new QLineEdit(picture2);
    txtDatabase->setObjectName(QStringLiteral("txtDatabase"));
    txtDatabase->setReadOnly(true);
    setBackground(txtDatabase, kLightYellow);
    plat::setGeometryTwips(txtDatabase, 105, 330, 3615, 285);

    btOK = new QPushButton(QStringLiteral("OK"), picInfo);
    btOK->setObjectName(QStringLiteral("btOK"));
    // The "hot" tag puts the button in the group that AssignAccessKeys gives access letters in
    // onLoad.
    plat::setTag(btOK, QStringLiteral("hot"));
    plat::setGeometryTwips(btOK, 3165, 3150, 855, 375);
    connect(btOK, &QPushButton::clicked, this, [this] { unload(); });
}

void FrmInfo::onLoad()
{
    if (QMdiSubWindow* sub = subWindow())
        sub->setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
    AssignAccessKeys(this, QStringLiteral("hot"));
    const InfoWindowValues& v = values();
    // setText leaves the caret after the last character, so the end of a long path is in view.
    txtDatabase->setText(v.databasePath ? v.databasePath() : QString());
    txtDatabase->setCursorPosition(txtDatabase->text().size());
    versionLabel->setText(QStringLiteral(" Versie ") + (v.programVersion ? v.programVersion() : QString())
                          + QStringLiteral("   \u00a9 de makers"));
}

void FrmInfo::sizeToPanelAndCentre(QWidget* panel)
{
    // The panel's pixel rectangle is turned into twips, and the whole window takes that size
    // before being centred in the main window.
    const QRect panelTwips = plat::pixelsToTwips(panel->geometry());
    resizeTwips(panelTwips.width(), panelTwips.height());
    plat::centerInMainWindow(this);
}

void FrmInfo::ShowLogo()
{
    // The callback hears true before the logo appears.
    if (values().setLogoShowing)
        values().setLogoShowing(true);
    picLogo->show();
    picInfo->hide();
    sizeToPanelAndCentre(picLogo);
    showAndRaise();
    tmrLogo->start();
}

void FrmInfo::ShowInfo()
{
    // Stopped first, so a running logo timeout cannot unload the information panel.
    tmrLogo->stop();
    picLogo->hide();
    picInfo->show();
    if (values().setLogoShowing)
        values().setLogoShowing(false);
    sizeToPanelAndCentre(picInfo);
    showAndRaise();
}

void FrmInfo::tmrLogo_Timer()
{
    // The timer fires once: it is stopped before the window unloads itself.
    tmrLogo->stop();
    if (values().setLogoShowing)
        values().setLogoShowing(false);
    unload();
}

void FrmInfo::onUnload(bool& cancel)
{
    // However the window goes, the logo is no longer on screen.
    if (tmrLogo->isActive()) {
        tmrLogo->stop();
        if (values().setLogoShowing)
            values().setLogoShowing(false);
    }
}

// isHidden looks only at the panel's own hidden flag, so the answer also holds while the window
// itself is not on screen.
bool FrmInfo::showingLogo() const { return !picLogo->isHidden(); }
bool FrmInfo::showingInfo() const { return !picInfo->isHidden(); }
QString FrmInfo::versionLine() const { return versionLabel->text(); }

} // namespace zv
