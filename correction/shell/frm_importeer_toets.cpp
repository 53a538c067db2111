/*
 * Lets the user pick a question-bank file with the drive, folder and file lists, lists the test
 * designs that bank holds, and imports the chosen one as a test. The three lists are chained: a
 * drive change moves the folder list, a folder change refills the file list and clears the
 * designs, and a file click opens `m_bank` and fills `m_designs`. Importing reads the design from
 * that open `m_bank`, so it only works after a file has loaded without error. Importeer stays
 * disabled until a design is chosen. A successful import emits `imported` with the new ID and
 * closes the dialog, and closing always closes the bank.
 */
#include "correction/shell/frm_importeer_toets.h"

#include "common/access_keys.h"
#include "common/window_helpers.h"
#include "correction/shell/file_lists.h"
#include "correction/shell/session.h"
#include "correction/shell/shell_helpers.h"
#include "platform/core/errors.h"
#include "platform/core/ini.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/lists.h"
#include "platform/widgets/ui.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

namespace mr {

namespace {

// The folder of ZV's current bank as zv.ini names it, with its closing separator; "" when zv.ini names none.
QString zvBankFolder()
{
    // Either separator counts, whichever comes last. For example, "D:/zv/data\bank.kwb" gives
    // "D:/zv/data\", and a value with no separator, or no value at all, gives "".
    const QString db = plat::readProfileString(session().ZVSettingsFile, QStringLiteral("Data"), QStringLiteral("DB"));
    const int last = std::max(db.lastIndexOf(QLatin1Char('/')), db.lastIndexOf(QLatin1Char('\\')));
    return last < 0 ? QString() : db.left(last + 1);
}

// Why the design `name` cannot be imported.
QString faultText(const bank::DesignFault& fault, const QString& name)
{
    // Three of the messages name the test through this piece, and two of them end with the A-to-Z
    // remark.
    const QString test = QStringLiteral(" van toets '") + name + QStringLiteral("'");
    const QString onlyAToZ = QStringLiteral("; Merabel kent alleen de antwoorden A tot en met Z.");
    // Each fault kind builds its own text from the fault's position, item number or version.
    // `Kind::None` falls through to the empty string.
    switch (fault.kind) {
    case bank::DesignFault::Kind::PositionWithoutKey:
        return QStringLiteral("Vraag ") + QString::number(fault.position) +
               QStringLiteral(" van deze toets heeft in de Zolvano databank geen goed antwoord.");
    case bank::DesignFault::Kind::ItemWithoutLetter:
        return QStringLiteral("Het goede antwoord van vraag ") + QString::number(fault.position) + test +
               QStringLiteral(" is antwoord ") + QString::number(fault.item) + onlyAToZ;
    case bank::DesignFault::Kind::VersionQuestionUnknown:
        return QStringLiteral("De versies") + test +
               QStringLiteral(" komen niet overeen met de vragen van de toets: versie ") + fault.version +
               QStringLiteral(" bevat een vraag die de toets niet heeft.");
    case bank::DesignFault::Kind::VersionItemWithoutLetter:
        return QStringLiteral("In versie ") + fault.version + test +
               QStringLiteral(" staat het goede antwoord van vraag ") + QString::number(fault.position) +
               QStringLiteral(" op plaats ") + QString::number(fault.item) + onlyAToZ;
    case bank::DesignFault::Kind::None:
        break;
    }
    return QString();
}

} // namespace

FrmImporteerToets::FrmImporteerToets() : plat::Form(QString::fromLatin1(Name))
{
    setTopLevelForm(true);
    setCaption(QStringLiteral("Merabel - Importeer uit Zolvano"));
    const plat::ControlBuilder ui(this);

    auto* frame = ui.add<QGroupBox>(QStringLiteral("Frame1"), {120, 60, 4215, 4515},
                                    QStringLiteral("Selecteer Zolvano database"));
    frame->setStyleSheet(QStringLiteral("QGroupBox::title { color: rgb(0, 0, 255); }"));
    const plat::ControlBuilder inFrame = ui.in(frame);
    inFrame.add<QLabel>(QStringLiteral("lblDrive"), {120, 300, 3975, 255}, QStringLiteral("Drive"));
    drvDB = inFrame.add<DriveList>(QStringLiteral("drvDB"), {120, 540, 3975, 330});
    inFrame.add<QLabel>(QStringLiteral("lblDirectory"), {120, 960, 3975, 255}, QStringLiteral("Directory"));
    dirDB = inFrame.add<FolderList>(QStringLiteral("dirDB"), {120, 1200, 3975, 1575});
    inFrame.add<QLabel>(QStringLiteral("lblDatabases"), {120, 2880, 3975, 255}, QStringLiteral("Zolvano databases"));
    flsDB = inFrame.add<FileList>(QStringLiteral("flsDB"), {120, 3120, 3975, 1275});
    // Only files matching "*.kwb" are offered, so a click always names such a file.
    flsDB->setPattern(QStringLiteral("*.kwb"));

    auto* image = ui.add<QLabel>(QStringLiteral("Image1_0"), {4440, 150, 240, 240});
    image->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(16, 16));
    ui.add<QLabel>(QStringLiteral("lbl_0"), {4740, 150, 2700, 255}, QStringLiteral("Toetsen"));
    lstToetsen = ui.add<QListWidget>(QStringLiteral("lstToetsen"), {4440, 480, 3015, 3615});
    QPalette green = lstToetsen->palette();
    green.setColor(QPalette::Base, QColor(192, 255, 192));
    lstToetsen->setPalette(green);
    btImporteer = ui.add<QPushButton>(QStringLiteral("btImporteer"), {4440, 4200, 1455, 375},
                                      QStringLiteral("Importeer"), common::kHotTag);
    setDefaultButton(btImporteer);
    btAnnuleren = ui.add<QPushButton>(QStringLiteral("btAnnuleren"), {6000, 4200, 1455, 375},
                                      QStringLiteral("Annuleren"), common::kHotTag);
    setCancelButton(btAnnuleren);

    // `m_designs` wraps `lstToetsen`: single clicks come through its `clicked` signal, while
    // double clicks are taken straight from the `QListWidget`.
    m_designs = new plat::ItemList(lstToetsen);
    connect(drvDB, &DriveList::changed, this, &FrmImporteerToets::drvDB_Change);
    connect(dirDB, &FolderList::changed, this, &FrmImporteerToets::dirDB_Change);
    connect(flsDB, &FileList::fileClicked, this, &FrmImporteerToets::flsDB_Click);
    connect(m_designs, &plat::ItemList::clicked, this, &FrmImporteerToets::lstToetsen_Click);
    connect(lstToetsen, &QListWidget::itemDoubleClicked, this, &FrmImporteerToets::lstToetsen_DblClick);
    connect(btImporteer, &QPushButton::clicked, this, &FrmImporteerToets::btImporteer_Click);
    connect(btAnnuleren, &QPushButton::clicked, this, &FrmImporteerToets::btAnnuleren_Click);
}

FrmImporteerToets::~FrmImporteerToets() = default;

void FrmImporteerToets::onLoad()
{
    setWindowFlags(Qt::Dialog); // its frame comes with its fixed size
    AssignAccessKeys(this, common::kHotTag);
    // Nothing is chosen yet, so Importeer stays off until `lstToetsen_Click` sees a current row.
    btImporteer->setEnabled(false);
    common::setFixedInnerSizeTwips(this, 7575, 4695);
    plat::centerOnScreen(this);

    // The boxes start in the folder of ZV's current bank; a folder that cannot be set leaves them where they are.
    if (!dirDB->setPath(QDir::currentPath()))
        dirDB->setPath(QDir::rootPath());
    // The drive list first follows whatever folder the list could take, so it is set even when
    // zv.ini gives no usable folder.
    drvDB->setDrive(dirDB->path());
    const QString start = zvBankFolder();
    // The lists only move to the folder named by zv.ini if that folder exists, which keeps
    // `setPath` from being asked to open a missing path.
    if (!start.isEmpty() && QDir(start).exists()) {
        drvDB->setDrive(start);
        dirDB->setPath(start);
    }
    // The file list is set last, once the folder list has its final path.
    flsDB->setPath(dirDB->path());
}

void FrmImporteerToets::onUnload(bool& cancel)
{
    // Whatever closes the dialog, the bank opened by `LaadBronToetsen` is released here. `cancel`
    // is never set, so unloading always goes ahead.
    m_bank.close();
}

void FrmImporteerToets::emptyDesigns()
{
    // Without an entry there is nothing to import, so the button goes off together with the list.
    m_designs->clear();
    btImporteer->setEnabled(false);
}

void FrmImporteerToets::drvDB_Change()
{
    // The folder list moves to the place; when it cannot, the place goes back to the folder list's.
    if (!dirDB->setPath(drvDB->drive()))
        drvDB->setDrive(dirDB->path());
}

void FrmImporteerToets::dirDB_Change()
{
    // The listed designs belong to a file in the old folder, so they are cleared rather than left
    // pointing at another bank.
    drvDB->setDrive(dirDB->path());
    flsDB->setPath(dirDB->path());
    emptyDesigns();
}

void FrmImporteerToets::flsDB_Click()
{
    LaadBronToetsen();
}

void FrmImporteerToets::LaadBronToetsen()
{
    QList<store::ListEntry> found;
    // Each step returns 0 on success. A nonzero result from either step closes the bank again,
    // warns the user and leaves the list empty, so Importeer stays off.
    int result = m_bank.OpenBronDatabank(flsDB->chosenFile());
    if (result == 0)
        result = m_bank.LaadBronToetsen(found);
    if (result != 0) {
        m_bank.close();
        message(QStringLiteral("Het geselecteerde bestand is geen") + lineBreak() +
                    QStringLiteral("geldige Zolvano databank."),
                plat::Icon::Exclamation);
        emptyDesigns();
        return;
    }
    // On success the old entries are replaced. Each entry keeps the design ID as item data, which
    // `btImporteer_Click` reads back.
    emptyDesigns();
    for (const store::ListEntry& design : found)
        m_designs->add(design.text, design.id);
}

void FrmImporteerToets::lstToetsen_Click()
{
    // `currentRow` is -1 when no entry is chosen.
    btImporteer->setEnabled(m_designs->currentRow() >= 0);
}

void FrmImporteerToets::lstToetsen_DblClick()
{
    // The enabled state shows a row is chosen, so a double click on an empty list does nothing.
    if (btImporteer->isEnabled())
        btImporteer_Click();
}

void FrmImporteerToets::btImporteer_Click()
{
    const int row = m_designs->currentRow();
    if (row >= 0)
        ImporteerToets(qint32(m_designs->itemData(row)));
}

void FrmImporteerToets::btAnnuleren_Click()
{
    unload();
}

void FrmImporteerToets::ImporteerToets(qint32 testID)
{
    // Every refusal shows this sentence, a blank line, then the reason.
    const QString failed = QStringLiteral("De toets kan niet worden geïmporteerd.") + lineBreak() + lineBreak();
    const auto refuse = [&failed](const QString& why) { message(failed + why, plat::Icon::Exclamation); };
    const auto unexpected = [&refuse](int e) {
        refuse(QStringLiteral("Onverwachte fout ") + QString::number(e) + QStringLiteral(": ") +
               plat::err::description(e));
    };
    bank::Design design;
    // A nonzero return is an error code, shown with its description.
    if (int e = m_bank.readDesign(testID, design)) {
        unexpected(e);
        return;
    }
    // A design without questions closes the dialog with no message and no `imported` signal.
    if (design.questions.isEmpty()) {
        unload();
        return;
    }
    // The new test takes the listed text of the chosen entry as its name, and that name is also
    // used in the fault messages.
    const QString name = m_designs->text(m_designs->currentRow());
    if (design.fault.kind != bank::DesignFault::Kind::None) {
        refuse(faultText(design.fault, name));
        return;
    }
    qint32 newID = 0;
    // The first write never replaces anything. `e == 0` with `newID == -1` means a test with this
    // name already exists. Only a Yes writes again with replacing on, which, as the message warns,
    // also removes the existing test's results.
    int e = bank::writeImport(name, design, false, newID);
    if (e == 0 && newID == -1) {
        if (message(QStringLiteral("Er bestaat al een toets met deze naam.") + lineBreak() + lineBreak() +
                        QStringLiteral("Als u deze toets vervangt, dan worden ook de resultaten ") + lineBreak() +
                        QStringLiteral("verwijderd die gekoppeld zijn aan de bestaande toets.") + lineBreak() +
                        lineBreak() + QStringLiteral("Weet u zeker dat u deze toets wilt vervangen?"),
                    plat::Icon::Exclamation, plat::Buttons::YesNo) != plat::Answer::Yes)
            return;
        e = bank::writeImport(name, design, true, newID);
    }
    if (e != 0) {
        unexpected(e);
        return;
    }
    // The signal goes out before `unload`, so the listener gets the ID while the dialog still
    // exists.
    emit imported(newID);
    unload();
}

} // namespace mr
