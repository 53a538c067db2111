/*
 * Builds the options window, whose controls and members hold pending choices: a colour field for
 * the main window's background, two font samples and a read-only browser path. onLoad copies the
 * present values from the main window and program() into them at every load; the buttons open the
 * platform colour, font and file dialogs and change only those pending values. btOK_Click writes
 * all of them back, refreshes the screen font, stores the browser in the settings and closes,
 * while Annuleren only closes. The options namespace holds the shared pieces: the main window's
 * background colour, the boxed labels, click detection on a label and the browser dialog.
 */
#include "common/frm_opties.h"

#include "common/access_keys.h"
#include "common/messages.h"
#include "common/program_context.h"
#include "common/window_helpers.h"
#include "platform/core/text.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/dialogs.h"
#include "platform/widgets/ui.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace common {

namespace {

// Bounds passed to the font dialog and applied again to whatever it returns.
constexpr int kMinFontPoints = 6;
constexpr int kMaxFontPoints = 24;

// Name, size, bold, italic, underline and strikethrough of `from` into `to`; nothing else of `to` changes.
void copyFontFields(QFont& to, const QFont& from)
{
    to.setFamily(from.family());
    to.setBold(from.bold());
    to.setItalic(from.italic());
    to.setUnderline(from.underline());
    to.setStrikeOut(from.strikeOut());
    // A font sized in pixels reports a point size of -1; `to` then keeps its own size.
    if (from.pointSizeF() > 0)
        to.setPointSizeF(from.pointSizeF());
}

} // namespace

FrmOpties::FrmOpties() : plat::Form(QString::fromLatin1(Name))
{
    setCaption(QStringLiteral("Opties"));
    const plat::ControlBuilder ui(this);

    QFont bold12(QStringLiteral("MS Sans Serif"));
    bold12.setPointSize(12);
    bold12.setBold(true);

    btAchtergrond = ui.add<QPushButton>(QStringLiteral("btAchtergrond"), {120, 120, 1815, 375},
                                        QStringLiteral("Achtergrondkleur"), kHotTag);

    lblDefaultColor = ui.add<QLabel>(QStringLiteral("lblDefaultColor"), {2040, 120, 495, 855}, QStringLiteral(" >>"));
    options::makeBoxedLabel(lblDefaultColor);
    lblDefaultColor->setFont(bold12);
    // Painted once: this field always shows DefaultColor and acts as a button that picks it.
    options::paintLabel(lblDefaultColor, DefaultColor);
    shrinkToFit(lblDefaultColor);
    // A QLabel has no click signal; the event filter turns a click here into
    // lblDefaultColor_Click.
    lblDefaultColor->installEventFilter(this);

    lblBackColor = ui.add<QLabel>(QStringLiteral("lblBackColor"), {2640, 120, 3375, 855});
    options::makeBoxedLabel(lblBackColor);
    lblBackColor->setFont(bold12);
    lblBackColor->setAlignment(Qt::AlignCenter);

    btSchermFont = ui.add<QPushButton>(QStringLiteral("btSchermFont"), {120, 1080, 1815, 375},
                                       QStringLiteral("Lettertype Zolvano"), kHotTag);

    const QString sample = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    lblSchermFont = ui.add<QLabel>(QStringLiteral("lblSchermFont"), {2040, 1080, 3975, 375}, sample);
    options::makeBoxedLabel(lblSchermFont);
    // Drawn with the edit-field background and text roles, so the sample reads like entered text
    // rather than window chrome.
    lblSchermFont->setBackgroundRole(QPalette::Base);
    lblSchermFont->setForegroundRole(QPalette::Text);

    btPrintFont = ui.add<QPushButton>(QStringLiteral("btPrintFont"), {120, 1560, 1815, 375},
                                      QStringLiteral("Lettertype HTML"), kHotTag);

    lblPrintFont = ui.add<QLabel>(QStringLiteral("lblPrintFont"), {2040, 1560, 3975, 375}, sample);
    options::makeBoxedLabel(lblPrintFont);
    lblPrintFont->setBackgroundRole(QPalette::Base);
    lblPrintFont->setForegroundRole(QPalette::Text);

    btSelecteerBrowser = ui.add<QPushButton>(QStringLiteral("btSelecteerBrowser"), {120, 2040, 1815, 375},
                                             QStringLiteral("Selecteer Browser"), kHotTag);

    txtBrowser = ui.add<QLineEdit>(QStringLiteral("txtBrowser"), {2040, 2040, 3975, 375});
    txtBrowser->setReadOnly(true);

    btAnnuleren = ui.add<QPushButton>(QStringLiteral("btAnnuleren"), {3720, 2550, 1095, 375},
                                      QStringLiteral("Annuleren"), kHotTag);
    setCancelButton(btAnnuleren);

    btOK = ui.add<QPushButton>(QStringLiteral("btOK"), {4920, 2550, 1095, 375}, QStringLiteral("OK"), kHotTag);
    setDefaultButton(btOK);

    connect(btAchtergrond, &QPushButton::clicked, this, &FrmOpties::btAchtergrond_Click);
    connect(btSchermFont, &QPushButton::clicked, this, &FrmOpties::btSchermFont_Click);
    connect(btPrintFont, &QPushButton::clicked, this, &FrmOpties::btPrintFont_Click);
    connect(btSelecteerBrowser, &QPushButton::clicked, this, &FrmOpties::btSelecteerBrowser_Click);
    connect(btAnnuleren, &QPushButton::clicked, this, &FrmOpties::btAnnuleren_Click);
    connect(btOK, &QPushButton::clicked, this, &FrmOpties::btOK_Click);
}

void FrmOpties::onLoad()
{
    AssignAccessKeys(this, kHotTag);
    // The controls are placed on the window's inner area; the frame and its title bar come around it (sizing the
    // outer frame to that would cut off the OK and Annuleren row).
    setFixedInnerSizeTwips(this, 6150, 3045);
    PlaceRandomly(this);

    // The pending colour starts from the main window's present one (0 when there is no main
    // window).
    setPendingBackColor(options::mainBackColor());

    // Only the copied fields come from the program fonts; every other property of the sample's own
    // font stays.
    QFont screen = lblSchermFont->font();
    copyFontFields(screen, program().ScreenFont);
    lblSchermFont->setFont(screen);
    QFont print = lblPrintFont->font();
    copyFontFields(print, program().PrintFont);
    lblPrintFont->setFont(print);

    // m_browser is the pending value OK applies; the text box only shows it.
    m_browser = program().BrowserCommand;
    txtBrowser->setText(m_browser);
}

bool FrmOpties::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true consumes the release, so the label does nothing else with it.
    if (options::isClickOn(lblDefaultColor, watched, event)) {
        lblDefaultColor_Click();
        return true;
    }
    return plat::Form::eventFilter(watched, event);
}

void FrmOpties::setPendingBackColor(quint32 bgr)
{
    // The member is what OK applies; the label shows the same colour so the user sees the pending
    // choice.
    m_backColor = bgr;
    options::paintLabel(lblBackColor, bgr);
}

void FrmOpties::btAchtergrond_Click()
{
    plat::ColorRequest request;
    // The dialog starts from the main window's present colour, not from the one pending here.
    request.initial = options::mainBackColor();
    const plat::ColorResult result = plat::dialogs().chooseColor(request);
    // A cancelled dialog leaves the pending colour unchanged.
    if (result.ok())
        setPendingBackColor(result.color);
}

void FrmOpties::lblDefaultColor_Click()
{
    setPendingBackColor(DefaultColor);
}

void FrmOpties::chooseFont(QLabel* sample)
{
    plat::FontRequest request;
    request.initial = sample->font();
    request.minSize = kMinFontPoints;
    request.maxSize = kMaxFontPoints;
    request.effects = true;
    const plat::FontResult result = plat::dialogs().chooseFont(request);
    if (!result.ok())
        return;
    QFont chosen = result.font;
    // Sizes stay within 6 to 24 points whatever the dialog returned (a colour chosen there is not used).
    chosen.setPointSizeF(
        plat::clampFontSize(chosen.pointSizeF() > 0 ? chosen.pointSizeF() : request.initial.pointSizeF(), request));
    QFont f = sample->font();
    copyFontFields(f, chosen);
    sample->setFont(f);
}

void FrmOpties::btSchermFont_Click()
{
    chooseFont(lblSchermFont);
}

void FrmOpties::btPrintFont_Click()
{
    chooseFont(lblPrintFont);
}

void FrmOpties::btSelecteerBrowser_Click()
{
    // chooseBrowser returns the current value on cancel, so the pending browser only changes on a
    // real choice.
    m_browser = options::chooseBrowser(m_browser, Translate(QStringLiteral("Kies een internet browserprogramma")));
    txtBrowser->setText(m_browser);
}

void FrmOpties::btOK_Click()
{
    // The fonts are copied before refreshScreenFont so the refresh sees the new fields; only the
    // browser is written to the settings here, under section "Browser", key "Name".
    options::setMainBackColor(m_backColor);
    // Changed in place, field by field: the windows that use the screen font keep using the same one, and what
    // they show in it follows at once.
    copyFontFields(program().ScreenFont, lblSchermFont->font());
    copyFontFields(program().PrintFont, lblPrintFont->font());
    refreshScreenFont();
    program().BrowserCommand = m_browser;
    WriteSetting(QStringLiteral("Browser"), QStringLiteral("Name"), m_browser);
    unload();
}

void FrmOpties::btAnnuleren_Click()
{
    unload();
}

void showBrowserChoice()
{
    // Nothing happens when showWindow yields no window or one of another type; otherwise the
    // browser dialog opens straight after the window is shown.
    if (auto* options = qobject_cast<FrmOpties*>(plat::showWindow(QString::fromLatin1(FrmOpties::Name))))
        options->btSelecteerBrowser_Click();
}

QFont FrmOpties::pendingScreenFont() const
{
    return lblSchermFont->font();
}
QFont FrmOpties::pendingPrintFont() const
{
    return lblPrintFont->font();
}

namespace options {

namespace {

plat::MdiMainWindow* mainWindow()
{
    return qobject_cast<plat::MdiMainWindow*>(plat::windows().mainWindow());
}

} // namespace

quint32 mainBackColor()
{
    plat::MdiMainWindow* m = mainWindow();
    return m ? m->backColor() : 0;
}

void setMainBackColor(quint32 bgr)
{
    if (plat::MdiMainWindow* m = mainWindow())
        m->setBackColor(bgr);
}

void makeBoxedLabel(QLabel* label)
{
    label->setFrameShape(QFrame::Box);
    // Auto-fill is needed for the Window colour set by paintLabel to be painted at all.
    label->setAutoFillBackground(true);
}

void paintLabel(QLabel* label, quint32 bgr)
{
    QPalette p = label->palette();
    // Only the Window role changes; the text colour, font and frame stay.
    p.setColor(QPalette::Window, plat::colorFromBgr(bgr));
    label->setPalette(p);
}

bool isClickOn(QLabel* label, QObject* watched, QEvent* event)
{
    if (watched != label || event->type() != QEvent::MouseButtonRelease)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    // The release must fall inside the label, in its own coordinates: pressing on it and releasing
    // elsewhere, or using another button, is not a click.
    return mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint());
}

QString chooseBrowser(const QString& current, const QString& title)
{
    plat::FileRequest request;
    // Programs on this system have no ".exe": the first filter offers every file, and no extension is added.
    request.filter = QStringLiteral("Applicaties|*|Alle bestanden|*");
    request.initialFolder = QStringLiteral("/usr/bin");
    request.fileName = QString();
    request.defaultExt = QString();
    request.title = title;
    request.hideReadOnly = true;
    const plat::FileResult result = plat::dialogs().openFile(request);
    // On cancel the caller's value comes back unchanged, so callers can assign the result
    // unconditionally.
    return result.ok() ? result.path : current;
}

} // namespace options

} // namespace common
