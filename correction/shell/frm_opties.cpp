/*
 * Edits the main background colour and the browser command, holding both in pending fields until
 * OK applies them. onLoad fills the fields from the current program settings each time the form
 * loads. OK writes the colour through setMainBackColor, stores the browser command in the program
 * context and the settings, and unloads the form; Annuleren unloads it without applying anything.
 */
#include "correction/shell/frm_opties.h"

#include "common/access_keys.h"
#include "common/frm_opties.h"
#include "common/program_context.h"
#include "common/window_helpers.h"
#include "correction/shell/shell_helpers.h"
#include "platform/core/text.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace mr {

namespace {

QLabel* colourLabel(const plat::ControlBuilder& ui, const QString& name, const QRect& twips, const QString& caption)
{
    // Every colour swatch is a boxed label with a 12-point bold font.
    auto* label = ui.add<QLabel>(name, twips, caption);
    common::options::makeBoxedLabel(label);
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
    // Rectangles are given in twips, going by colourLabel's parameter name.
    btAchtergrond = ui.add<QPushButton>(QStringLiteral("btAchtergrond"), {120, 120, 1815, 375},
                                        QStringLiteral("Achtergrondkleur"), common::kHotTag);
    // The default-colour swatch acts as a button: eventFilter turns a click on it into
    // lblDefaultColor_Click.
    lblDefaultColor = colourLabel(ui, QStringLiteral("lblDefaultColor"), {2040, 120, 495, 855}, QStringLiteral(" >>"));
    common::options::paintLabel(lblDefaultColor, DefaultColor);
    common::shrinkToFit(lblDefaultColor);
    lblDefaultColor->installEventFilter(this);
    lblBackColor = colourLabel(ui, QStringLiteral("lblBackColor"), {2640, 120, 3375, 855}, QString());
    lblBackColor->setAlignment(Qt::AlignCenter);
    btSelecteerBrowser = ui.add<QPushButton>(QStringLiteral("btSelecteerBrowser"), {120, 1080, 1815, 375},
                                             QStringLiteral("Selecteer Browser"), common::kHotTag);
    txtBrowser = ui.add<QLineEdit>(QStringLiteral("txtBrowser"), {2040, 1080, 3975, 375});
    // Read-only: the text changes only through btSelecteerBrowser.
    txtBrowser->setReadOnly(true);
    btAnnuleren = ui.add<QPushButton>(QStringLiteral("btAnnuleren"), {3720, 1620, 1095, 375},
                                      QStringLiteral("Annuleren"), common::kHotTag);
    setCancelButton(btAnnuleren);
    btOK = ui.add<QPushButton>(QStringLiteral("btOK"), {4920, 1620, 1095, 375}, QStringLiteral("OK"), common::kHotTag);
    setDefaultButton(btOK);

    connect(btAchtergrond, &QPushButton::clicked, this, &FrmOpties::btAchtergrond_Click);
    connect(btSelecteerBrowser, &QPushButton::clicked, this, &FrmOpties::btSelecteerBrowser_Click);
    connect(btAnnuleren, &QPushButton::clicked, this, &FrmOpties::btAnnuleren_Click);
    connect(btOK, &QPushButton::clicked, this, &FrmOpties::btOK_Click);
}

void FrmOpties::onLoad()
{
    // Access keys are assigned to the controls created with kHotTag.
    AssignAccessKeys(this, common::kHotTag);
    common::setFixedInnerSizeTwips(this, 6150, 2115);
    common::PlaceRandomly(this);
    // Starts from the colour in use, so OK without a change writes the same colour back.
    setBackColor(common::options::mainBackColor());
    m_browser = common::program().BrowserCommand;
    txtBrowser->setText(m_browser);
}

bool FrmOpties::eventFilter(QObject* watched, QEvent* event)
{
    // The click is consumed so the label does not handle it as well; other events go to the base
    // filter.
    if (common::options::isClickOn(lblDefaultColor, watched, event)) {
        lblDefaultColor_Click();
        return true;
    }
    return plat::Form::eventFilter(watched, event);
}

void FrmOpties::setBackColor(quint32 bgr)
{
    // m_backColor is the colour OK applies; the label only shows it.
    m_backColor = bgr;
    common::options::paintLabel(lblBackColor, bgr);
}

void FrmOpties::btAchtergrond_Click()
{
    plat::ColorRequest request;
    // The dialog opens on the colour in use, not on a colour already picked in this form.
    request.initial = common::options::mainBackColor();
    const plat::ColorResult result = plat::dialogs().chooseColor(request);
    // A cancelled colour dialog leaves the pending colour unchanged.
    if (result.ok())
        setBackColor(result.color);
}

void FrmOpties::lblDefaultColor_Click()
{
    setBackColor(DefaultColor);
}

void FrmOpties::btSelecteerBrowser_Click()
{
    // The current command is passed as the starting point, and the returned value replaces
    // m_browser.
    m_browser =
        common::options::chooseBrowser(m_browser, Translate(QStringLiteral("Kies een internet browserprogramma")));
    txtBrowser->setText(m_browser);
}

void FrmOpties::btOK_Click()
{
    // Only here do the pending values take effect, and the form unloads afterwards.
    common::options::setMainBackColor(m_backColor);
    common::program().BrowserCommand = m_browser;
    // Stored under Browser/Name in the settings, alongside the in-memory BrowserCommand.
    common::WriteSetting(QStringLiteral("Browser"), QStringLiteral("Name"), m_browser);
    unload();
}

void FrmOpties::btAnnuleren_Click()
{
    // Unloads without applying anything, so the pending colour and browser are dropped.
    unload();
}

} // namespace mr
