/*
 * Asks modally whether to print the test or its answer sheet, and for the sheet which extras to
 * include, encoding the answer in one number. Mode 1 is the test; mode 2 plus the sum of
 * kPictures, kQuestionText and kRemarks for the ticked boxes is the answer sheet; 0 is cancelled.
 * The dialog writes straight into the caller's variables through the references it holds, starts
 * from LastPrintMode, and stores each confirmed choice there. ask() runs it either with exec() or
 * with a runner installed by setModalRunner, which a state reset empties.
 */
#include "composer/exam/frm_print_settings.h"

#include "common/access_keys.h"
#include "common/window_helpers.h"
#include "composer/exam/exam_forms.h"
#include "platform/core/program_state.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/ui.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace zv {

namespace {

// Answer-sheet options as PrintMode counts them above 2.
constexpr int kRemarks = 1;
// The three values are distinct bits, so any set of ticked boxes gives a unique sum from 0 to 7
// and a mode from 2 to 9.
constexpr int kQuestionText = 2;
constexpr int kPictures = 4;

// Held in a function-local static, so the runner exists from its first use and is shared by every
// dialog.
std::function<void(FrmPrintSettings&)>& modalRunner()
{
    static std::function<void(FrmPrintSettings&)> runner;
    return runner;
}

// Empties the runner at the Windows reset stage, so ask() falls back to exec() after a reset.
const plat::StateReset resetRunner(plat::ResetStage::Windows, [] { modalRunner() = {}; });

} // namespace

// The window hints give a title bar without the system buttons, so the dialog ends only through
// OK, Annuleren or Escape.
FrmPrintSettings::FrmPrintSettings(qint16& printMode, qint16& printNumber, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_printMode(printMode),
      m_printNumber(printNumber)
{
    setObjectName(QStringLiteral("frmPrintSettings"));
    setWindowTitle(QStringLiteral("Toets afdrukken"));
    setModal(true);
    const plat::ControlBuilder ui(this);

    auto* frame = ui.add<QGroupBox>(QStringLiteral("Frame1"), {120, 60, 3720, 1920}, QStringLiteral(" Afdrukken "));
    const plat::ControlBuilder in = ui.in(frame);
    optToets = in.add<QRadioButton>(QStringLiteral("optToets"), {240, 300, 3360, 255}, QStringLiteral(" Toets"),
                                    common::kHotTag);
    optAntwoordBlad = in.add<QRadioButton>(QStringLiteral("optAntwoordBlad"), {240, 600, 3360, 255},
                                           QStringLiteral(" Antwoordblad"), common::kHotTag);
    chkVraagTekst = in.add<QCheckBox>(QStringLiteral("chkVraagTekst"), {600, 900, 3000, 255},
                                      QStringLiteral(" Druk ook vraagtekst af"), common::kHotTag);
    chkAfbeeldingen = in.add<QCheckBox>(QStringLiteral("chkAfbeeldingen"), {600, 1200, 3000, 255},
                                        QStringLiteral(" Druk ook afbeeldingen af"), common::kHotTag);
    chkOpmerking = in.add<QCheckBox>(QStringLiteral("chkOpmerking"), {600, 1500, 3000, 255},
                                     QStringLiteral(" Druk ook opmerking af"), common::kHotTag);
    btAnnuleren = ui.add<QPushButton>(QStringLiteral("btAnnuleren"), {1440, 2160, 1095, 375},
                                      QStringLiteral("Annuleren"), common::kHotTag);
    btOK = ui.add<QPushButton>(QStringLiteral("btOK"), {2745, 2160, 1095, 375}, QStringLiteral("OK"), common::kHotTag);
    // Enter presses OK wherever the focus is but on Annuleren; Escape presses Annuleren (reject).
    btOK->setDefault(true);
    btAnnuleren->setAutoDefault(false);

    // Defaults for a first dialog in the run: the test is chosen and all three extras ticked but
    // disabled, as they apply only to the answer sheet.
    optToets->setChecked(true);
    for (QCheckBox* box : {chkVraagTekst, chkAfbeeldingen, chkOpmerking})
        box->setChecked(true);
    enableBoxes(false);
    setTabChain({optToets, optAntwoordBlad, chkVraagTekst, chkAfbeeldingen, chkOpmerking, btAnnuleren, btOK});

    connect(optToets, &QRadioButton::clicked, this, &FrmPrintSettings::optToets_Click);
    connect(optAntwoordBlad, &QRadioButton::clicked, this, &FrmPrintSettings::optAntwoordBlad_Click);
    connect(btOK, &QPushButton::clicked, this, &FrmPrintSettings::btOK_Click);
    connect(btAnnuleren, &QPushButton::clicked, this, &FrmPrintSettings::btAnnuleren_Click);

    // Loading.
    setFixedSize(plat::twipsToPixels(3960), plat::twipsToPixels(2640));
    plat::centerOnScreen(this);
    common::TranslateForm(this);
    common::AssignAccessKeys(this, common::kHotTag);
    const qint16 last = LastPrintMode();
    // A remembered 0, before any confirmation, leaves the defaults above.
    if (last == 1) {
        optToets->setChecked(true);
    } else if (last >= 2) {
        optAntwoordBlad->setChecked(true);
        enableBoxes(true);
        // For example, a remembered 8 gives options 6: question text and pictures ticked, remarks
        // not.
        const int options = last - 2;
        chkVraagTekst->setChecked(options & kQuestionText);
        chkOpmerking->setChecked(options & kRemarks);
        chkAfbeeldingen->setChecked(options & kPictures);
    }
}

void FrmPrintSettings::enableBoxes(bool enabled)
{
    for (QCheckBox* box : {chkVraagTekst, chkAfbeeldingen, chkOpmerking})
        box->setEnabled(enabled);
}

void FrmPrintSettings::optToets_Click()
{
    enableBoxes(false);
}

void FrmPrintSettings::optAntwoordBlad_Click()
{
    enableBoxes(true);
}

void FrmPrintSettings::btOK_Click()
{
    if (optToets->isChecked()) {
        m_printMode = 1;
    } else {
        // For example, pictures and remarks ticked give 2 + 4 + 1 = 7.
        int mode = 2;
        if (chkAfbeeldingen->isChecked())
            mode += kPictures;
        if (chkVraagTekst->isChecked())
            mode += kQuestionText;
        if (chkOpmerking->isChecked())
            mode += kRemarks;
        m_printMode = qint16(mode);
    }
    // The number of copies is always set to 1 on OK; a cancel leaves it untouched.
    m_printNumber = 1;
    // Only a confirmed choice is remembered, so a cancel keeps the previous start for the next
    // dialog.
    LastPrintMode() = m_printMode;
    done(QDialog::Accepted);
}

void FrmPrintSettings::btAnnuleren_Click()
{
    // 0 tells the caller that nothing is to be printed.
    m_printMode = 0;
    done(QDialog::Rejected);
}

void FrmPrintSettings::reject()
{
    // Routes Escape and any other rejection through Annuleren, so printMode is 0 however the
    // dialog is dismissed without OK.
    btAnnuleren_Click();
}

void FrmPrintSettings::ask(qint16& printMode, qint16& printNumber, QWidget* parent)
{
    // Closed without a choice counts as cancelled.
    printMode = 0;
    FrmPrintSettings dialog(printMode, printNumber, parent);
    // A runner has to finish the dialog itself by pressing OK or Annuleren; otherwise printMode
    // stays 0.
    if (const auto& runner = modalRunner())
        runner(dialog);
    else
        dialog.exec();
}

void FrmPrintSettings::setModalRunner(std::function<void(FrmPrintSettings&)> runner)
{
    modalRunner() = std::move(runner);
}

} // namespace zv
