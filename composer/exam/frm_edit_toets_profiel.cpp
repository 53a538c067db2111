/*
 * Edits a test profile: a numbering style, a text before and a text after each number for
 * questions and for closed answer items, and a name, with an example rebuilt from the controls on
 * every change. The window works on the global CurrentProfile: setEditAsNew fills the controls
 * from it or proposes a free name, each name check loads the profile of the typed name to decide
 * whether Bewaren is allowed, and btBewaren_Click writes the controls into CurrentProfile and
 * saves it. setEditAsNew has to run before the window is shown, since it sets the mode that
 * nameCheck reads.
 */
#include "composer/exam/frm_edit_toets_profiel.h"

#include "common/access_keys.h"
#include "common/messages.h"
#include "common/program_context.h"
#include "common/window_helpers.h"
#include "composer/exam/exam_forms.h"
#include "composer/exam/html.h"
#include "composer/exam/numbering.h"
#include "composer/store/exam_store.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/lists.h"
#include "platform/widgets/ui.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace zv {

namespace {

constexpr int kQuestionStyles = 5; // a b c .. I II III
constexpr int kItemStyles = 6;     // and the box to tick

// The position of a stored style in a list of `count` styles; a style outside the list leaves it without a choice.
int listPosition(int style, int count)
{
    // For example, a stored question style 7 with 5 question styles gives -1, so the list shows no
    // choice and the name check holds Bewaren as it is.
    return style >= 0 && style < count ? style : -1;
}

} // namespace

FrmEditToetsProfiel::FrmEditToetsProfiel() : plat::Form(QString::fromLatin1(Name))
{
    const plat::ControlBuilder ui(this);

    // Builds one group box of a style list and the two boxes for the texts around the number;
    // questions and answer items each get one, differing only in names, position and style count.
    auto numbering = [&](const QString& frameName, const QString& title, int left, const QString& list,
                         const QString& head, const QString& tail, int styles, QComboBox*& combo,
                         plat::ItemList*& adapter, QLineEdit*& headBox, QLineEdit*& tailBox, int labelNumber) {
        auto* frame = ui.add<QGroupBox>(frameName, {left, 60, 3180, 1440}, title);
        const plat::ControlBuilder in = ui.in(frame);
        combo = in.add<QComboBox>(list, {120, 300, 2940, 315});
        adapter = new plat::ItemList(combo, false);
        // Each entry's data equals its style number, so a list row is the style itself;
        // listPosition and the writes of QStyle and AStyle from currentRow rely on this.
        for (int style = 0; style < styles; ++style)
            adapter->add(styleListText(style), style);
        in.add<QLabel>(QStringLiteral("Label%1").arg(labelNumber), {120, 720, 1380, 255},
                       QStringLiteral("Voorlooptekst"));
        headBox = in.add<QLineEdit>(head, {120, 960, 1380, 315});
        in.add<QLabel>(QStringLiteral("Label%1").arg(labelNumber + 1), {1680, 720, 1380, 255},
                       QStringLiteral("Nalooptekst"));
        tailBox = in.add<QLineEdit>(tail, {1680, 960, 1380, 315});
    };
    numbering(QStringLiteral("Frame1"), QStringLiteral(" Nummering vragen "), 120, QStringLiteral("cmbVraagNummering"),
              QStringLiteral("txtVraagVoorloop"), QStringLiteral("txtVraagNaloop"), kQuestionStyles, cmbVraagNummering,
              m_vraagStijl, txtVraagVoorloop, txtVraagNaloop, 1);
    numbering(QStringLiteral("Frame2"), QStringLiteral(" Nummering gesloten antwoorden "), 3420,
              QStringLiteral("cmbItemNummering"), QStringLiteral("txtItemVoorloop"), QStringLiteral("txtItemNaloop"),
              kItemStyles, cmbItemNummering, m_itemStijl, txtItemVoorloop, txtItemNaloop, 3);

    auto* frNaam =
        ui.add<QGroupBox>(QStringLiteral("Frame3"), {120, 1620, 6480, 675}, QStringLiteral(" Naam toetsprofiel "));
    txtProfielNaam = ui.in(frNaam).add<QLineEdit>(QStringLiteral("txtProfielNaam"), {120, 270, 3000, 315});
    // Twenty characters at most in a profile name.
    txtProfielNaam->setMaxLength(20);

    auto* frVoorbeeld =
        ui.add<QGroupBox>(QStringLiteral("Frame4"), {120, 2400, 6480, 2040}, QStringLiteral(" Voorbeeld "));
    txtVoorbeeld = ui.in(frVoorbeeld).add<QPlainTextEdit>(QStringLiteral("txtVoorbeeld"), {120, 270, 6240, 1650});
    txtVoorbeeld->setReadOnly(true);
    txtVoorbeeld->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    btAnnuleren = ui.add<QPushButton>(QStringLiteral("btAnnuleren"), {4080, 4560, 1215, 375},
                                      QStringLiteral("Annuleren"), common::kHotTag);
    btBewaren = ui.add<QPushButton>(QStringLiteral("btBewaren"), {5400, 4560, 1215, 375}, QStringLiteral("Bewaren"),
                                    common::kHotTag);
    // Stays off until setEditAsNew or a name check decides otherwise.
    btBewaren->setEnabled(false);
    setCancelButton(btAnnuleren);
    setDefaultButton(btBewaren);

    setTabChain({cmbVraagNummering, txtVraagVoorloop, txtVraagNaloop, cmbItemNummering, txtItemVoorloop, txtItemNaloop,
                 txtProfielNaam, txtVoorbeeld, btAnnuleren, btBewaren});

    connect(m_vraagStijl, &plat::ItemList::clicked, this, [this] { cmbVraagNummering_Click(); });
    connect(m_itemStijl, &plat::ItemList::clicked, this, [this] { cmbItemNummering_Click(); });
    connect(txtProfielNaam, &QLineEdit::textChanged, this, [this] { txtProfielNaam_Change(); });
    // The head and tail texts only change the example; they never change whether the name may be
    // saved.
    for (QLineEdit* box : {txtVraagVoorloop, txtVraagNaloop, txtItemVoorloop, txtItemNaloop})
        connect(box, &QLineEdit::textChanged, this, [this] { renewExample(); });
    for (QLineEdit* box : {txtVraagVoorloop, txtVraagNaloop, txtItemVoorloop, txtItemNaloop, txtProfielNaam})
        common::selectAllOnFocus(box);
    connect(btBewaren, &QPushButton::clicked, this, &FrmEditToetsProfiel::btBewaren_Click);
    connect(btAnnuleren, &QPushButton::clicked, this, &FrmEditToetsProfiel::btAnnuleren_Click);
}

void FrmEditToetsProfiel::onLoad()
{
    common::TranslateForm(this);
    common::AssignAccessKeys(this, common::kHotTag);
    common::setFixedInnerSizeTwips(this, 6720, 5040);
    common::PlaceRandomly(this);
    // Shows an example for whatever the controls hold before setEditAsNew fills them.
    renewExample();
    for (QWidget* box : {static_cast<QWidget*>(txtVoorbeeld), static_cast<QWidget*>(txtVraagVoorloop),
                         static_cast<QWidget*>(txtVraagNaloop), static_cast<QWidget*>(txtItemVoorloop),
                         static_cast<QWidget*>(txtItemNaloop)})
        common::ApplyScreenFont(box);
}

void FrmEditToetsProfiel::setEditAsNew(bool asNew)
{
    m_editAsNew = asNew;
    if (asNew) {
        // NieuweProfielNaam leaves the built-in default current; setText then runs nameCheck,
        // which loads the free name and so keeps the default current.
        txtProfielNaam->setText(NieuweProfielNaam());
    } else {
        // A copy first: every name check below makes the profile of the shown name current.
        const TestProfile profile = CurrentProfile;
        txtProfielNaam->setText(profile.ProfileName);
        txtVraagVoorloop->setText(profile.QHead);
        txtVraagNaloop->setText(profile.QTail);
        txtItemVoorloop->setText(profile.AHead);
        txtItemNaloop->setText(profile.ATail);
        m_vraagStijl->setCurrentRow(listPosition(profile.QStyle, kQuestionStyles));
        m_itemStijl->setCurrentRow(listPosition(profile.AStyle, kItemStyles));
    }
    // The value set here stands over what the setText calls' name checks chose: a new profile
    // starts with Bewaren off until a style or name change runs nameCheck again, and an edited
    // profile may be saved at once.
    txtProfielNaam->setReadOnly(!asNew);
    btBewaren->setEnabled(!asNew);
    renewExample();
}

QString FrmEditToetsProfiel::ProfielNaam() const
{
    return txtProfielNaam->text();
}

QString FrmEditToetsProfiel::NieuweProfielNaam()
{
    const QString word = common::Translate(QStringLiteral("Profiel "));
    // Tries "Profiel 1", "Profiel 2" and so on; a name that is not stored leaves the default
    // current, which marks it free. With "Profiel 1" and "Profiel 2" stored, the third try returns
    // "Profiel 3".
    for (int n = 1;; ++n) {
        const QString name = word + QString::number(n);
        LoadProfile(name);
        if (CurrentProfile.ProfileName == DefaultProfileName)
            return name;
    }
}

void FrmEditToetsProfiel::nameCheck()
{
    // Without both styles chosen the profile cannot be saved sensibly, and Bewaren keeps its
    // present state.
    if (m_vraagStijl->currentRow() < 0 || m_itemStijl->currentRow() < 0)
        return;
    LoadProfile(txtProfielNaam->text());
    // LoadProfile falls back to the default for a name that is not stored, so anything but the
    // default's name means the name is taken.
    const bool found = CurrentProfile.ProfileName != DefaultProfileName;
    // A new profile may be saved only under a free name, an edited one only under its own stored
    // name; for example, a new profile named after a stored one keeps Bewaren off.
    btBewaren->setEnabled(m_editAsNew ? !found : found);
}

void FrmEditToetsProfiel::renewExample()
{
    TestProfile shown;
    // With no style chosen, currentRow is -1 and that value goes into the example's profile.
    shown.QStyle = qint16(m_vraagStijl->currentRow());
    shown.QHead = txtVraagVoorloop->text();
    shown.QTail = txtVraagNaloop->text();
    shown.AStyle = qint16(m_itemStijl->currentRow());
    shown.AHead = txtItemVoorloop->text();
    shown.ATail = txtItemNaloop->text();
    // Kept so that exampleText returns exactly what the box shows.
    m_example = profileExample(shown, common::program().LineBreak);
    plat::setWidgetText(txtVoorbeeld, m_example);
}

void FrmEditToetsProfiel::cmbVraagNummering_Click()
{
    nameCheck();
    renewExample();
}

void FrmEditToetsProfiel::cmbItemNummering_Click()
{
    nameCheck();
    renewExample();
}

void FrmEditToetsProfiel::txtProfielNaam_Change()
{
    nameCheck();
}

void FrmEditToetsProfiel::btBewaren_Click()
{
    // Returns while the name check holds the button disabled, so an invalid name is never saved.
    if (!btBewaren->isEnabled())
        return;
    // The last name check made the profile of this name current (the default's fields for a free
    // name), and every field is overwritten here before saving.
    CurrentProfile.ProfileName = txtProfielNaam->text();
    CurrentProfile.QStyle = qint16(m_vraagStijl->currentRow());
    CurrentProfile.AStyle = qint16(m_itemStijl->currentRow());
    CurrentProfile.QHead = txtVraagVoorloop->text();
    CurrentProfile.QTail = txtVraagNaloop->text();
    CurrentProfile.AHead = txtItemVoorloop->text();
    CurrentProfile.ATail = txtItemNaloop->text();
    if (const int e = SaveCurrentProfile()) {
        common::reportFailure(QStringLiteral("Het toetsprofiel kon niet worden bewaard"), e);
        // On a failed save the window stays open with the user's values, so the save can be tried
        // again.
        return;
    }
    unload();
}

void FrmEditToetsProfiel::btAnnuleren_Click()
{
    unload();
}

} // namespace zv
