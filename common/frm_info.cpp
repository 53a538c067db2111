/*
 * Builds a borderless child window with two panels on a white ground, both placed at its top left
 * corner: a logo picture, and an information panel with the title picture, the emblem, a version
 * line and the read-only database path. ShowLogo and ShowInfo each show one panel, hide the other,
 * size the window to the shown panel and centre it in the main window; ShowLogo also starts the
 * timer whose firing closes the window. The program's logo flag is set by ShowLogo and cleared by
 * ShowInfo, by the timer, or by unloading while the timer still runs. onLoad refills the version
 * and database texts at every load.
 */
#include "common/frm_info.h"

#include "common/access_keys.h"
#include "common/program_context.h"
#include "platform/core/folders.h"
#include "platform/core/text.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/ui.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

namespace common {

namespace {

const QColor kLightGreen = plat::colorFromBgr(0x00C0FFC0);
const QColor kLightYellow = plat::colorFromBgr(0x00C0FFFF);

// Both Window and Base take the colour, so it shows on plain widgets and on edit fields such as
// txtDatabase alike; without auto-fill a plain child widget would not paint its Window colour at
// all.
void setBackground(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::Base, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// An empty file name skips loading and leaves the label with an empty pixmap; names are resolved
// through plat::programFile.
QLabel* pictureLabel(const plat::ControlBuilder& ui, const QString& name, const QRect& twips, const QString& file)
{
    auto* l = ui.add<QLabel>(name, twips);
    QPixmap pix;
    if (!file.isEmpty())
        pix.load(plat::programFile(file));
    l->setPixmap(pix);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

// Fixed Times New Roman at the given size; setPointSizeF keeps fractional sizes such as 9.75.
QLabel* textLabel(const plat::ControlBuilder& ui, const QString& name, const QRect& twips, const QString& text,
                  double points, bool bold)
{
    auto* l = ui.add<QLabel>(name, twips, text);
    QFont f(QStringLiteral("Times New Roman"));
    f.setPointSizeF(points);
    f.setBold(bold);
    l->setFont(f);
    return l;
}

} // namespace

FrmInfo::FrmInfo() : plat::Form(QString::fromLatin1(Name))
{
    const ProgramContext& ctx = program();
    const plat::ControlBuilder ui(this);

    // Created stopped: only ShowLogo starts it.
    tmrLogo = new QTimer(this);
    tmrLogo->setObjectName(QStringLiteral("tmrLogo"));
    tmrLogo->setInterval(LogoMilliseconds);
    connect(tmrLogo, &QTimer::timeout, this, &FrmInfo::tmrLogo_Timer);

    picLogo = pictureLabel(ui, QStringLiteral("picLogo"), {0, 0, 5310, 1035}, ctx.logoPicture);
    setBackground(picLogo, Qt::white);

    picInfo = ui.add<QWidget>(QStringLiteral("picInfo"), {0, 0, 4215, 3735});
    setBackground(picInfo, Qt::white);
    // Controls added through inInfo become children of picInfo, positioned relative to it.
    const plat::ControlBuilder inInfo = ui.in(picInfo);

    pictureLabel(inInfo, QStringLiteral("Image2"), {825, 225, 2655, 510}, ctx.titlePicture);

    auto* picture3 = inInfo.add<QWidget>(QStringLiteral("Picture3"), {165, 960, 3855, 1215});
    setBackground(picture3, kLightGreen);
    const plat::ControlBuilder inPicture3 = ui.in(picture3);

    QLabel* image1 = pictureLabel(inPicture3, QStringLiteral("Image1"), {3165, 30, 630, 630}, ctx.emblemPicture);
    image1->setFrameShape(QFrame::Box);

    textLabel(inPicture3, QStringLiteral("Label3_0"), {120, 120, 3000, 225},
              QStringLiteral("Ontwerp en programmatuur:"), 9, false);
    // Left empty here; onLoad writes the version text.
    versionLabel = textLabel(inPicture3, QStringLiteral("Label3_1"), {120, 360, 3000, 225}, QString(), 9, false);
    textLabel(inPicture3, QStringLiteral("Label2"), {120, 840, 3000, 225}, QStringLiteral("het Zolvano-team"), 9,
              false);

    auto* picture2 = inInfo.add<QWidget>(QStringLiteral("Picture2"), {165, 2310, 3855, 735});
    setBackground(picture2, kLightGreen);
    const plat::ControlBuilder inPicture2 = ui.in(picture2);

    QLabel* dbCaption = textLabel(inPicture2, QStringLiteral("Label3_3"), {120, 60, 3000, 255},
                                  QStringLiteral("gebruikte databank"), 9.75, true);
    // Translucent, so the green panel behind shows through the bold caption.
    dbCaption->setAttribute(Qt::WA_TranslucentBackground);

    txtDatabase = inPicture2.add<QLineEdit>(QStringLiteral("txtDatabase"), {105, 330, 3615, 285});
    txtDatabase->setReadOnly(true);
    setBackground(txtDatabase, kLightYellow);

    btOK = inInfo.add<QPushButton>(QStringLiteral("btOK"), {3165, 3150, 855, 375}, QStringLiteral("OK"), kHotTag);
    connect(btOK, &QPushButton::clicked, this, [this] { unload(); });
}

void FrmInfo::onLoad()
{
    // Outside a sub-window the frame stays as it is.
    if (QMdiSubWindow* sub = subWindow())
        sub->setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
    AssignAccessKeys(this, kHotTag);
    const ProgramContext& ctx = program();
    // setText leaves the caret after the last character, so the end of a long path is in view.
    txtDatabase->setText(ctx.currentDatabasePath());
    txtDatabase->setCursorPosition(txtDatabase->text().size());
    versionLabel->setText(QStringLiteral(" Versie ") + ctx.ProgramVersion + QStringLiteral("   \u00a9 de makers"));
}

void FrmInfo::sizeToPanelAndCentre(QWidget* panel)
{
    // Both panels sit at 0,0, so sizing the window to the panel makes the shown panel fill it; the
    // logo face, for example, becomes 5310 by 1035 twips.
    const QRect panelTwips = plat::pixelsToTwips(panel->geometry());
    resizeTwips(panelTwips.width(), panelTwips.height());
    plat::centerInMainWindow(this);
}

void FrmInfo::ShowLogo()
{
    program().showingLogo(true);
    picLogo->show();
    picInfo->hide();
    sizeToPanelAndCentre(picLogo);
    showAndRaise();
    tmrLogo->start();
}

void FrmInfo::ShowInfo()
{
    // Stopped first, so a ShowInfo right after ShowLogo keeps the window open instead of closing
    // it when the 5000 ms run out.
    tmrLogo->stop();
    picLogo->hide();
    picInfo->show();
    program().showingLogo(false);
    sizeToPanelAndCentre(picInfo);
    showAndRaise();
}

void FrmInfo::tmrLogo_Timer()
{
    // Stopping before unload means onUnload finds the timer inactive and leaves the flag alone.
    tmrLogo->stop();
    program().showingLogo(false);
    unload();
}

// cancel is never set, so this handler never refuses the unload; after ShowInfo the timer is
// already stopped and the flag is not touched here.
void FrmInfo::onUnload(bool& cancel)
{
    // However the window goes, the logo is no longer on screen.
    if (tmrLogo->isActive()) {
        tmrLogo->stop();
        program().showingLogo(false);
    }
}

bool FrmInfo::showingLogo() const
{
    // Before either ShowLogo or ShowInfo neither panel has been hidden, so this and showingInfo
    // both return true.
    return !picLogo->isHidden();
}
bool FrmInfo::showingInfo() const
{
    return !picInfo->isHidden();
}
QString FrmInfo::versionLine() const
{
    return versionLabel->text();
}

} // namespace common
