#include "correction/shell/frm_opties.h"

#include "common/program_context.h"
#include "common/window_helpers.h"
#include "correction/shell/shell_helpers.h"
#include "platform/core/text.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace mr {

namespace {

plat::MdiMainWindow* mainWindow()
{
    return qobject_cast<plat::MdiMainWindow*>(plat::windows().mainWindow());
}

void paintLabel(QLabel* label, quint32 bgr)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, plat::colorFromBgr(bgr));
    label->setPalette(palette);
}

QLabel* colourLabel(const plat::ControlBuilder& ui, const QString& name, const QRect& twips, const QString& caption)
{
    auto* label = ui.add<QLabel>(name, twips, caption);
    label->setFrameShape(QFrame::Box);
    label->setAutoFillBackground(true);
    QFont bold = label->font();
    bold.setPointSize(12);
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

} // namespace

FrmOpties::FrmOpties() : plat::Form(QString::fromLatin1(Name))
{
    setCaption(QStringLiteral("Opties"));
    const plat::ControlBuilder ui(this);
    const QString hot = QStringLiteral("hot");
    btAchtergrond = ui.add<QPushButton>(QStringLiteral("btAchtergrond"), {120, 120, 1815, 375},
                                        QStringLiteral("Achtergrondkleur"), hot);
    lblDefaultColor = colourLabel(ui, QStringLiteral("lblDefaultColor"), {2040, 120, 495, 855}, QStringLiteral(" >>"));
    paintLabel(lblDefaultColor, DefaultColor);
    // Where the design's font is missing, the stand-in may be wider: smaller until " >>" shows whole.
    common::fitLabelFont(lblDefaultColor);
    lblDefaultColor->installEventFilter(this);
    lblBackColor = colourLabel(ui, QStringLiteral("lblBackColor"), {2640, 120, 3375, 855}, QString());
    lblBackColor->setAlignment(Qt::AlignCenter);
    btSelecteerBrowser = ui.add<QPushButton>(QStringLiteral("btSelecteerBrowser"), {120, 1080, 1815, 375},
                                             QStringLiteral("Selecteer Browser"), hot);
    txtBrowser = ui.add<QLineEdit>(QStringLiteral("txtBrowser"), {2040, 1080, 3975, 375});
    txtBrowser->setReadOnly(true);
    btAnnuleren =
        ui.add<QPushButton>(QStringLiteral("btAnnuleren"), {3720, 1620, 1095, 375}, QStringLiteral("Annuleren"), hot);
    setCancelButton(btAnnuleren);
    btOK = ui.add<QPushButton>(QStringLiteral("btOK"), {4920, 1620, 1095, 375}, QStringLiteral("OK"), hot);
    setDefaultButton(btOK);

    connect(btAchtergrond, &QPushButton::clicked, this, &FrmOpties::btAchtergrond_Click);
    connect(btSelecteerBrowser, &QPushButton::clicked, this, &FrmOpties::btSelecteerBrowser_Click);
    connect(btAnnuleren, &QPushButton::clicked, this, &FrmOpties::btAnnuleren_Click);
    connect(btOK, &QPushButton::clicked, this, &FrmOpties::btOK_Click);
}

void FrmOpties::onLoad()
{
    AssignAccessKeys(this, QStringLiteral("hot"));
    setFixedInnerSizeTwips(this, 6150, 2115);
    common::PlaceRandomly(this);
    setBackColor(mainWindow() ? mainWindow()->backColor() : 0);
    m_browser = common::program().BrowserCommand;
    txtBrowser->setText(m_browser);
}

bool FrmOpties::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lblDefaultColor && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && lblDefaultColor->rect().contains(mouse->position().toPoint())) {
            lblDefaultColor_Click();
            return true;
        }
    }
    return plat::Form::eventFilter(watched, event);
}

void FrmOpties::setBackColor(quint32 bgr)
{
    m_backColor = bgr;
    paintLabel(lblBackColor, bgr);
}

void FrmOpties::btAchtergrond_Click()
{
    plat::ColorRequest request;
    request.initial = mainWindow() ? mainWindow()->backColor() : 0;
    const plat::ColorResult result = plat::dialogs().chooseColor(request);
    if (result.ok())
        setBackColor(result.color);
}

void FrmOpties::lblDefaultColor_Click()
{
    setBackColor(DefaultColor);
}

void FrmOpties::btSelecteerBrowser_Click()
{
    plat::FileRequest request;
    // Programs on this system have no ".exe": every file is offered, and no extension is added.
    request.filter = QStringLiteral("Applicaties|*|Alle bestanden|*");
    request.initialFolder = QStringLiteral("/usr/bin");
    request.title = Translate(QStringLiteral("Kies een internet browserprogramma"));
    request.hideReadOnly = true;
    const plat::FileResult result = plat::dialogs().openFile(request);
    if (result.ok())
        m_browser = result.path;
    txtBrowser->setText(m_browser);
}

void FrmOpties::btOK_Click()
{
    if (plat::MdiMainWindow* main = mainWindow())
        main->setBackColor(m_backColor);
    common::program().BrowserCommand = m_browser;
    common::WriteSetting(QStringLiteral("Browser"), QStringLiteral("Name"), m_browser);
    unload();
}

void FrmOpties::btAnnuleren_Click()
{
    unload();
}

} // namespace mr
