/*
 * Runs the converter's only window. The drive, folder and file lists pick a .kwb bank, and Update
 * checks it with CheckBank and converts it with ConvertBank only when it is of the earlier schema.
 * The lists are chained through their signals: a new drive moves the folder list, a new folder
 * refills the file list, and a choice in the file list enables Update. ConvertBank runs on the
 * window's own thread, with the window disabled and closing refused. endConversion restores the
 * window after every check, refused or not.
 */
#include "converter/frm_converteer_db.h"

#include "common/access_keys.h"
#include "common/program_context.h"
#include "common/window_helpers.h"
#include "converter/bank_conversion.h"
#include "converter/converter_globals.h"
#include "converter/file_lists.h"
#include "converter/startup.h"
#include "platform/core/events.h"
#include "platform/core/folders.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/dialogs.h"

#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace dbconv {

namespace {

// Blue colours the frame and label texts; red fills the progress bar.
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

// What the converter says of a bank it cannot change where it is: no backup, no new file or no rename there.
const char* const kCannotCreate = "Kan geen nieuwe database maken op deze drive.";

// Every message carries the converter's title and only an OK button; the caller picks the icon.
void showMessage(const QString& text, plat::Icon icon)
{
    plat::dialogs().message(text, globals().ConverterTitle, plat::Buttons::Ok, icon);
}

} // namespace

FrmConverteerDB::FrmConverteerDB() : plat::Form(QString::fromLatin1(Name))
{
    setTopLevelForm(true);
    const plat::ControlBuilder ui(this);

    Frame1 = ui.add<QGroupBox>("Frame1", {120, 60, 6760, 3240}, "Selecteer Zolvano database");
    const plat::ControlBuilder frame = ui.in(Frame1);
    lbl[1] = frame.add<QLabel>("lbl(1)", {120, 300, 3120, 240}, "Drive");
    drvDB = frame.add<DriveList>("drvDB", {120, 540, 3120, 330});
    lbl[2] = frame.add<QLabel>("lbl(2)", {120, 960, 3120, 240}, "Directory");
    dirDB = frame.add<FolderList>("dirDB", {120, 1200, 3120, 1890});
    lbl[3] = frame.add<QLabel>("lbl(3)", {3480, 300, 3160, 240}, "Zolvano databases");
    flsDB = frame.add<FileList>("flsDB", {3480, 540, 3160, 2550});
    // Only banks are listed, and matching ignores case, so "Toets.KWB" shows as well.
    flsDB->setPattern(QStringLiteral("*.kwb"));
    // The folder list's starting folder becomes the chosen drive's current folder, so leaving that
    // drive and coming back returns here.
    drvDB->setCurrentFolder(dirDB->path());

    imgLogo = ui.add<QLabel>("imgLogo", {120, 3480, 5310, 1035});
    imgLogo->setPixmap(QPixmap(plat::programFile(common::program().logoPicture)));
    imgLogo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // The progress frame takes the logo's place; the two are shown in turn, the frame only while a
    // conversion runs.
    frameProgress = ui.add<QGroupBox>("frameProgress", {120, 3420, 5310, 1095}, "Bezig met updaten...");
    picProgress = ui.in(frameProgress).add<QWidget>("picProgress", {120, 480, 5070, 375});
    QPalette bar = picProgress->palette();
    bar.setColor(QPalette::Window, kRed);
    picProgress->setPalette(bar);
    picProgress->setAutoFillBackground(true);
    frameProgress->hide();
    for (QWidget* blue : std::initializer_list<QWidget*>{Frame1, lbl[1], lbl[2], lbl[3], frameProgress})
        common::setTextColour(blue, kBlue);

    // Both buttons carry the tag of controls with access letters, but theirs are fixed in their captions.
    btConverteer = ui.add<QPushButton>("btConverteer", {5640, 3480, 1240, 405}, "&Update", common::kHotTag);
    // Nothing is chosen yet; flsDB_Click enables the button once a file is.
    btConverteer->setEnabled(false);
    btSluiten = ui.add<QPushButton>("btSluiten", {5640, 4020, 1240, 405}, "&Sluiten", common::kHotTag);
    setCancelButton(btSluiten);

    connect(drvDB, &DriveList::changed, this, &FrmConverteerDB::drvDB_Change);
    connect(dirDB, &FolderList::changed, this, &FrmConverteerDB::dirDB_Change);
    connect(flsDB, &FileList::choiceChanged, this, &FrmConverteerDB::flsDB_Click);
    connect(flsDB, &FileList::fileDoubleClicked, this, &FrmConverteerDB::flsDB_DblClick);
    connect(btConverteer, &QPushButton::clicked, this, &FrmConverteerDB::btConverteer_Click);
    connect(btSluiten, &QPushButton::clicked, this, &FrmConverteerDB::btSluiten_Click);
}

void FrmConverteerDB::onLoad()
{
    common::setFixedInnerSizeTwips(this, 7000, 4620);
    CenterOnScreen(this);

    setCaption(QStringLiteral("\"Qo\" Zolvano - Database Update Tool") + u' ' + globals().TargetVersion);
    // The bar still has its full width here, so this is the 100 % width that SetProgress scales
    // from.
    FullWidth = plat::pixelsToTwips(picProgress->width());

    // The lists start in the folder of ZV's current bank; a value without a folder is passed over.
    QString startFolder = common::ReadSetting(QStringLiteral("Data"), QStringLiteral("DB"));
    // For example, "/home/u/banken/toets.kwb" keeps "/home/u/banken/", and "toets.kwb" is cleared;
    // the chop loop then always stops at a "/".
    if (!startFolder.contains(u'/'))
        startFolder.clear();
    while (!startFolder.isEmpty() && !startFolder.endsWith(u'/'))
        startFolder.chop(1);
    // Every failure is ignored: a drive or folder that is no longer there leaves its list as it was.
    if (!startFolder.isEmpty()) {
        // The drive comes first: its change handler moves the folder list to that drive's
        // remembered folder, and the setPath that follows replaces that with the bank's folder.
        drvDB->setDrive(startFolder);
        dirDB->setPath(startFolder);
    }
}

void FrmConverteerDB::onUnload(bool& cancel)
{
    // A conversion runs to its end: the window closes after it, never halfway.
    cancel = m_converting;
}

QString FrmConverteerDB::SkipTrail(const QString& path) const
{
    return path.endsWith(u'/') ? path.left(path.size() - 1) : path;
}

void FrmConverteerDB::SetProgress(double percentage)
{
    // For example, with FullWidth 5070 and 40 %, the bar becomes 2028 twips, then converted to
    // pixels.
    const float width = float(double(FullWidth) * percentage / 100.0);
    picProgress->resize(plat::twipsToPixels(qRound(width)), picProgress->height());
    // Without pumping, the bar would not repaint until the conversion ends; the window is disabled
    // then, so pumped clicks cannot start anything.
    plat::pumpEvents();
}

void FrmConverteerDB::drvDB_Change()
{
    // The folder list raises its change only for a really new folder, so Update is switched off
    // here as well, whatever setPath did to the file list.
    if (dirDB->setPath(drvDB->currentFolder())) {
        btConverteer->setEnabled(false);
        return;
    }
    // A drive that cannot be read: back to the drive of the folder list (which raises this once more).
    drvDB->setDrive(dirDB->path());
}

void FrmConverteerDB::dirDB_Change()
{
    // Noting the folder on its drive makes a later return to this drive come back here.
    drvDB->setCurrentFolder(dirDB->path());
    flsDB->setPath(dirDB->path());
    btConverteer->setEnabled(false);
}

void FrmConverteerDB::flsDB_Click()
{
    // choiceChanged also fires when the choice goes to none (row -1), which turns Update off.
    btConverteer->setEnabled(flsDB->currentRow() >= 0);
}

void FrmConverteerDB::flsDB_DblClick()
{
    // The press of the double-click has already chosen the file, so the button is on unless
    // nothing is chosen.
    if (btConverteer->isEnabled())
        btConverteer_Click();
}

void FrmConverteerDB::btConverteer_Click()
{
    ConvertDatabase();
    // A new backup shows up in the list; a further conversion needs a new choice.
    flsDB->refresh();
    btConverteer->setEnabled(false);
}

void FrmConverteerDB::btSluiten_Click()
{
    unload();
}

void FrmConverteerDB::ConvertDatabase()
{
    const ConverterGlobals& g = globals();
    const QString& lineBreak = common::program().LineBreak;
    // For example, SkipTrail("/") gives "", so the path is "/toets.kwb", and "/home/u/banken/"
    // gives "/home/u/banken/toets.kwb".
    const QString path = SkipTrail(dirDB->path()) + u'/' + flsDB->fileName();

    const BankCheck check = CheckBank(path, g.TargetVersion);
    // Every kind except EarlierSchema is told and ends here without touching the file.
    switch (check.kind) {
    case BankKind::NotZolvano:
        showMessage(QStringLiteral("Deze database is niet van Zolvano."), plat::Icon::Critical);
        return endConversion();
    case BankKind::UpToDate:
        showMessage(QStringLiteral("Deze database is up to date."), plat::Icon::Information);
        return endConversion();
    case BankKind::Newer:
        showMessage(QStringLiteral("Deze database is van een nieuwere versie van Zolvano (versie ") + check.version +
                        QStringLiteral(") en wordt niet bijgewerkt."),
                    plat::Icon::Information);
        return endConversion();
    case BankKind::InUse:
        showMessage(QStringLiteral("Deze database is geopend in een ander programma, zoals Zolvano. Sluit haar "
                                   "daar en probeer het opnieuw."),
                    plat::Icon::Information);
        return endConversion();
    case BankKind::CannotChange:
        showMessage(QString::fromLatin1(kCannotCreate), plat::Icon::Critical);
        return endConversion();
    case BankKind::EarlierSchema:
        break;
    }

    // This is set first, so onUnload refuses closing throughout; disabling the whole window keeps
    // SetProgress's pumped events away from the lists and buttons.
    m_converting = true;
    setEnabled(false);
    imgLogo->hide();
    frameProgress->show();
    // The template zv.dll comes from the program's folder, and m_idMap gathers the ID translations
    // of this run.
    const ConversionResult result = ConvertBank(path, plat::programFile(QStringLiteral("zv.dll")), m_idMap,
                                                [this](double percentage) { SetProgress(percentage); });
    switch (result.outcome) {
    case ConversionOutcome::Converted:
        showMessage(QStringLiteral("De update is geslaagd. De oude database is bewaard als") + lineBreak + lineBreak +
                        result.backupPath + u'.',
                    plat::Icon::Information);
        break;
    case ConversionOutcome::CannotCreate:
        showMessage(QString::fromLatin1(kCannotCreate), plat::Icon::Critical);
        break;
    case ConversionOutcome::Corrupt:
        showMessage(QStringLiteral("Deze database is corrupt. Het origineel is ongewijzigd gebleven."),
                    plat::Icon::Critical);
        break;
    case ConversionOutcome::InUse:
        showMessage(QStringLiteral("Deze database is tijdens het bijwerken geopend of gewijzigd door een ander "
                                   "programma. Het origineel is ongewijzigd gebleven."),
                    plat::Icon::Critical);
        break;
    }
    endConversion();
}

void FrmConverteerDB::endConversion()
{
    // The bar keeps its last width until the next conversion's progress calls size it again.
    frameProgress->hide();
    for (QWidget* blue : std::initializer_list<QWidget*>{Frame1, lbl[1], lbl[2], lbl[3], frameProgress})
        common::setTextColour(blue, kBlue);
    imgLogo->show();
    m_idMap.Reset();
    setEnabled(true);
    // This is cleared last, so closing is allowed only once the window is fully restored.
    m_converting = false;
}

} // namespace dbconv
