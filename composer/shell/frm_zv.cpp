/*
 * Main MDI window of the composer. It builds the menu bar, enables each window command according
 * to whether its form is registered, and on first activation opens or creates the question bank.
 * It also runs the database commands: choosing, creating and backing up a bank. Those commands
 * close the open bank, try the new one, reopen the previous one when that fails, and reload the
 * caches through GebruikDB. Session().DatabasePath is the shared state that holds which bank is
 * meant, and messages come from the "Main" message set by number.
 */
#include "composer/shell/frm_zv.h"

#include "common/access_keys.h"
#include "common/frm_info.h"
#include "common/messages.h"
#include "common/program_context.h"
#include "common/window_helpers.h"
#include "composer/shell/session.h"
#include "composer/shell/startup.h"
#include "composer/store/caches.h"
#include "composer/store/exam_store.h"
#include "composer/store/question_bank.h"
#include "platform/core/errors.h"
#include "platform/core/events.h"
#include "platform/core/files.h"
#include "platform/core/folders.h"
#include "platform/core/text.h"
#include "platform/dao/database_copy.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/dialogs.h"
#include "platform/widgets/ui.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>

namespace zv {

namespace {

// When false, onActivate does nothing and the first-activation work waits for a direct call to
// runFirstActivation.
bool startOnActivation = true;

const QString kCaption = QStringLiteral("Zolvano");
// Pairs of description and pattern, separated by "|".
const QString kFilter = QStringLiteral("ZV Gegevensbestanden|*.kwb|Alle bestanden|*.*");
const QString kNewBankTitle = QStringLiteral("Nieuwe databank");
const QString kBackupTitle = QStringLiteral("Backup databank");

QString databaseFolder()
{
    return plat::dataPath(QStringLiteral("Database"));
}

QString backupFolder()
{
    // The backup folder lies inside the database folder.
    return plat::dataPath(QStringLiteral("Database/Backup"));
}

QString templatePath()
{
    // The empty bank that NieuweDB copies into each new bank file.
    return plat::programFile(QStringLiteral("zv.dll"));
}

// The information window, loaded when it is not (nullptr while it is not registered).
common::FrmInfo* infoWindow()
{
    if (!plat::isRegistered(QString::fromLatin1(common::FrmInfo::Name)))
        return nullptr;
    return plat::form<common::FrmInfo>(QString::fromLatin1(common::FrmInfo::Name));
}

} // namespace

QStringList mainMenuTitles()
{
    // The five menu titles in menu bar order.
    return {QStringLiteral("Bestand"), QStringLiteral("Databank"), QStringLiteral("Selectie"), QStringLiteral("Toets"),
            QStringLiteral("Algemeen")};
}

void FrmZV::setStartOnActivation(bool on)
{
    startOnActivation = on;
}

FrmZV::FrmZV() : plat::MdiMainWindow(QStringLiteral("frmZV"))
{
    setWindowTitle(kCaption);
    // The menus come first, so that AssignAccessKeys below finds their items by tag.
    buildMenus();

    // Load: the access letters per tag, then the background colour of the settings.
    for (const QString& tag : {QStringLiteral("menu"), QStringLiteral("menuBestand"), QStringLiteral("menuDatabank"),
                               QStringLiteral("menuSelectie"), QStringLiteral("menuNieuweSelectie"),
                               QStringLiteral("menuToets"), QStringLiteral("menuAlgemeen")})
        common::AssignAccessKeys(this, tag);
    // Stays true until runFirstActivation has got through to the end.
    m_firstActivation = true;
    // The setting is read as text, turned into a 32-bit integer and then into a colour.
    setBackColor(plat::colorFromInt32(
        plat::valInt32(common::ReadSetting(QStringLiteral("Default"), QStringLiteral("Background")))));

    updateWindowCommands();
}

FrmZV::~FrmZV() = default;

QAction* FrmZV::addWindowItem(QMenu* menu, const QString& name, const QString& caption, const QString& tag,
                              const QString& formName)
{
    // Recorded with its form name, so that updateWindowCommands enables the item exactly when that
    // form is registered.
    QAction* action = plat::addMenuItem(menu, name, caption, tag);
    m_windowItems.append({action, formName});
    connect(action, &QAction::triggered, this, [this, formName] { showChildWindow(formName); });
    return action;
}

void FrmZV::buildMenus()
{
    QMenuBar* bar = menuBar();
    // A menu and the item that opens it carry the same name; the item's tag groups it for the access letters.
    auto titleMenu = [&](const QString& name, const QString& caption) {
        QMenu* menu = plat::addMenu(bar, name, caption, QStringLiteral("menu"));
        // Refreshed each time a title menu opens, so the enabled state matches the registrations
        // at that moment.
        connect(menu, &QMenu::aboutToShow, this, &FrmZV::updateWindowCommands);
        return menu;
    };

    QMenu* bestand = titleMenu(QStringLiteral("menuBestand"), QStringLiteral("Bestand"));
    connect(plat::addMenuItem(bestand, QStringLiteral("menuSelecteerDatabank"), QStringLiteral("Selecteer databank"),
                              QStringLiteral("menuBestand")),
            &QAction::triggered, this, &FrmZV::menuSelecteerDatabank_Click);
    bestand->addSeparator();
    connect(plat::addMenuItem(bestand, QStringLiteral("menuBackupDatabank"), QStringLiteral("Maak backup"),
                              QStringLiteral("menuBestand")),
            &QAction::triggered, this, &FrmZV::menuBackupDatabank_Click);
    connect(plat::addMenuItem(bestand, QStringLiteral("menuNieuweDatabank"), QStringLiteral("Maak lege databank"),
                              QStringLiteral("menuBestand")),
            &QAction::triggered, this, &FrmZV::menuNieuweDatabank_Click);
    bestand->addSeparator();
    connect(
        plat::addMenuItem(bestand, QStringLiteral("menuEinde"), QStringLiteral("Einde"), QStringLiteral("menuBestand")),
        &QAction::triggered, this, &FrmZV::menuEinde_Click);

    QMenu* databank = titleMenu(QStringLiteral("menuDatabase"), QStringLiteral("Databank"));
    QAction* nieuweVraag = plat::addMenuItem(databank, QStringLiteral("menuNieuweVraag"),
                                             QStringLiteral("Nieuwe vraag"), QStringLiteral("menuDatabank"));
    // Enabled by registration like the other window items, but with its own handler, which first
    // checks for an editor that is already open.
    m_windowItems.append({nieuweVraag, QStringLiteral("frmVraag")});
    connect(nieuweVraag, &QAction::triggered, this, &FrmZV::menuNieuweVraag_Click);
    databank->addSeparator();
    addWindowItem(databank, QStringLiteral("menuBeheerOnderwerpen"), QStringLiteral("Beheer onderwerpen"),
                  QStringLiteral("menuDatabank"), QStringLiteral("frmBeheerOnderwerpen"));
    addWindowItem(databank, QStringLiteral("menuBeheerGroepen"), QStringLiteral("Beheer groepen"),
                  QStringLiteral("menuDatabank"), QStringLiteral("frmBeheerGroepen"));
    addWindowItem(databank, QStringLiteral("menuBeheerAfbeeldingen"), QStringLiteral("Beheer afbeeldingen"),
                  QStringLiteral("menuDatabank"), QStringLiteral("frmBeheerAfbeeldingen"));

    QMenu* selectie = titleMenu(QStringLiteral("menuSelectie"), QStringLiteral("Selectie"));
    QMenu* nieuweSelectie = plat::addMenu(selectie, QStringLiteral("menuNieuweSelectie"),
                                          QStringLiteral("Nieuwe selectie"), QStringLiteral("menuSelectie"));
    // A submenu made without titleMenu, so it needs its own refresh on opening.
    connect(nieuweSelectie, &QMenu::aboutToShow, this, &FrmZV::updateWindowCommands);
    addWindowItem(nieuweSelectie, QStringLiteral("menuDefinitie"), QStringLiteral("Eigenschappen"),
                  QStringLiteral("menuNieuweSelectie"), QStringLiteral("frmNieuweSelectieDef"));
    addWindowItem(nieuweSelectie, QStringLiteral("menuHandmatig"), QStringLiteral("Handmatig"),
                  QStringLiteral("menuNieuweSelectie"), QStringLiteral("frmNieuweSelectieHand"));
    addWindowItem(nieuweSelectie, QStringLiteral("menuSamenstellen"), QStringLiteral("Samenstellen"),
                  QStringLiteral("menuNieuweSelectie"), QStringLiteral("frmNieuweSelectieSamenstellen"));
    selectie->addSeparator();
    addWindowItem(selectie, QStringLiteral("menuSelectieOverzicht"), QStringLiteral("Overzicht"),
                  QStringLiteral("menuSelectie"), QStringLiteral("frmSelectieOverzicht"));

    QMenu* toets = titleMenu(QStringLiteral("menuToets"), QStringLiteral("Toets"));
    addWindowItem(toets, QStringLiteral("menuNieuwToetsOntwerp"), QStringLiteral("Nieuw toetsontwerp"),
                  QStringLiteral("menuToets"), QStringLiteral("frmToetsOntwerp"));
    addWindowItem(toets, QStringLiteral("menuMaakToets"), QStringLiteral("Maak toets"), QStringLiteral("menuToets"),
                  QStringLiteral("frmToetsExemplaren"));
    toets->addSeparator();
    addWindowItem(toets, QStringLiteral("menuBeheerProfielen"), QStringLiteral("Beheer toetsprofielen"),
                  QStringLiteral("menuToets"), QStringLiteral("frmBeheerToetsProfielen"));
    addWindowItem(toets, QStringLiteral("menuToetsOverzicht"), QStringLiteral("Overzicht toetsen"),
                  QStringLiteral("menuToets"), QStringLiteral("frmToetsOverzicht"));

    QMenu* algemeen = titleMenu(QStringLiteral("menuAlgemeen"), QStringLiteral("Algemeen"));
    QAction* informatie = plat::addMenuItem(algemeen, QStringLiteral("menuInformatie"), QStringLiteral("Informatie"),
                                            QStringLiteral("menuAlgemeen"));
    // Enabled by the registration of frmInfo, but opened through menuInformatie_Click.
    m_windowItems.append({informatie, QStringLiteral("frmInfo")});
    connect(informatie, &QAction::triggered, this, &FrmZV::menuInformatie_Click);
    addWindowItem(algemeen, QStringLiteral("menuOpties"), QStringLiteral("Opties"), QStringLiteral("menuAlgemeen"),
                  QStringLiteral("frmOpties"));
    // The window list is an item of this menu, but its letter is chosen among the menu titles.
    m_menuSchermen = plat::addMenu(algemeen, QStringLiteral("menuSchermen"), QStringLiteral("Actieve schermen"),
                                   QStringLiteral("menu"));
    // The list of open MDI child windows is kept in m_menuSchermen.
    new plat::WindowList(m_menuSchermen, algemeen, mdiArea());
}

QAction* FrmZV::menuAction(const QString& objectName) const
{
    // A linear search over all actions of the window. It gives the first one with that object
    // name, or nullptr when none has it.
    for (QAction* action : findChildren<QAction*>())
        if (action->objectName() == objectName)
            return action;
    return nullptr;
}

void FrmZV::updateWindowCommands()
{
    for (const auto& [action, formName] : m_windowItems)
        action->setEnabled(plat::isRegistered(formName));
}

QPixmap FrmZV::EmptyPic() const
{
    return common::emptyPicture();
}

// ---- Events ------------------------------------------------------------------------------------------------

void FrmZV::onActivate()
{
    if (startOnActivation)
        runFirstActivation();
}

void FrmZV::runFirstActivation()
{
    // The activation comes again after every dialog of the first activation: only the first one works.
    if (!m_firstActivation || m_firstActivationStarted)
        return;
    // Set before any dialog appears, so the activations those dialogs cause return at the check
    // above.
    m_firstActivationStarted = true;
    // The hourglass is the main window's own: the message boxes and file dialogs of the first activation
    // ask for an answer and keep the normal pointer.
    setCursor(Qt::WaitCursor);
    // The menus and child windows are unavailable until a bank is open.
    menuBar()->setEnabled(false);
    mdiArea()->setEnabled(false);
    // On a first run a new bank must be made. Otherwise SelecteerDB first tries the stored path
    // without showing a dialog.
    if (session().FirstRun)
        EersteStart();
    else
        SelecteerDB(true, false);
    // When the user chose to quit during the dialogs, the rest is skipped. The wait cursor and the
    // disabled menus are then left as they are.
    if (isQuitting())
        return;
    // The caches are loaded only once a bank is open.
    GebruikDB();
    m_firstActivation = false;
    unsetCursor();
    menuBar()->setEnabled(true);
    mdiArea()->setEnabled(true);
    raise();
    activateWindow();
    // The logo appears last, over the enabled main window.
    if (common::FrmInfo* info = infoWindow())
        info->ShowLogo();
}

void FrmZV::onUnload(bool& cancel)
{
    // Every child window has closed through its own close handling by now.
    SaveSettingsAndQuit();
}

void FrmZV::resizeEvent(QResizeEvent* event)
{
    plat::MdiMainWindow::resizeEvent(event);
    if (plat::Form* info = plat::findWindow(QStringLiteral("frmInfo"))) {
        QWidget* outer = info->outerWindow();
        const QRect client = mdiArea()->viewport()->rect();
        // The information window is kept centred in the MDI viewport. For example, a viewport 800
        // wide and a window 400 wide put it at x 200.
        outer->move((client.width() - outer->width()) / 2, (client.height() - outer->height()) / 2);
    }
}

// ---- Window commands ---------------------------------------------------------------------------------------

void FrmZV::showChildWindow(const QString& formName)
{
    // A name that is not registered is ignored.
    if (plat::isRegistered(formName))
        plat::showWindow(formName);
}

void FrmZV::menuNieuweVraag_Click()
{
    // Only one question editor may be open. A second request shows message "Vraag" 1 and brings
    // the open editor to the front.
    if (common::IsFormLoaded(QStringLiteral("frmVraag"))) {
        common::showMessage(QStringLiteral("Vraag"), 1, kCaption, plat::Buttons::Ok, plat::Icon::Exclamation);
        if (plat::Form* editor = plat::findWindow(QStringLiteral("frmVraag")))
            editor->showAndRaise();
        return;
    }
    showChildWindow(QStringLiteral("frmVraag"));
}

void FrmZV::menuInformatie_Click()
{
    if (common::FrmInfo* info = infoWindow()) {
        info->ShowInfo();
        info->showAndRaise();
    }
}

void FrmZV::menuEinde_Click()
{
    // Ends the program the way closing the main window does: each child window closes through its own
    // close handling first (an editor with unsaved changes may still say no), then the exit routine runs.
    close();
}

// ---- Database commands -------------------------------------------------------------------------------------

bool FrmZV::mayChangeDatabase(int limit) const
{
    // A long operation that lets events run is working on the open database: no change under it.
    if (plat::isBusy())
        return false;
    // plat::loadedCount is compared with limit. Callers pass 1, or 2 while the logo is showing.
    return plat::loadedCount() <= limit;
}

void showOpenFailure(int result)
{
    // The path shown in the messages is the session's current one, not the one the failing call
    // received.
    const QString path = session().DatabasePath;
    switch (result) {
    // NotAQuestionBank is the program's own code. The other cases are platform error codes, and
    // any other value is shown as a number through message 13.
    case NotAQuestionBank:
        common::showMessage(QStringLiteral("Main"), 19, kCaption, plat::Buttons::Ok, plat::Icon::Exclamation);
        break;
    case plat::err::FileNotFound:
    case plat::err::PathFileAccessError:
        common::showMessage(QStringLiteral("Main"), 7, kCaption, plat::Buttons::Ok, plat::Icon::Information,
                            common::MessageFill::file(path));
        break;
    case plat::err::InvalidDatabaseName:
    case plat::err::InvalidPath:
    case plat::err::InvalidFileName:
        common::showMessage(QStringLiteral("Main"), 8, kCaption, plat::Buttons::Ok, plat::Icon::Information,
                            common::MessageFill::file(path));
        break;
    case plat::err::DatabaseLockedExclusively:
        common::showMessage(QStringLiteral("Main"), 9, kCaption, plat::Buttons::Ok, plat::Icon::Information,
                            common::MessageFill::file(path));
        break;
    case plat::err::DiskReadError:
        common::showMessage(QStringLiteral("Main"), 10, kCaption, plat::Buttons::Ok, plat::Icon::Information);
        break;
    case plat::err::DiskOrNetworkError:
        common::showMessage(QStringLiteral("Main"), 11, kCaption, plat::Buttons::Ok, plat::Icon::Information);
        break;
    case plat::err::CouldNotUseFile:
        common::showMessage(QStringLiteral("Main"), 12, kCaption, plat::Buttons::Ok, plat::Icon::Information,
                            common::MessageFill::file(path));
        break;
    default:
        common::showMessage(QStringLiteral("Main"), 13, kCaption, plat::Buttons::Ok, plat::Icon::Information,
                            common::MessageFill::error(result));
        break;
    }
}

void FrmZV::reportOpenFailure(int result)
{
    showOpenFailure(result);
}

// After a new bank could not be taken into use: the previous bank is opened again (and a failure of that
// told as well).
void FrmZV::reopenAfterFailure(const QString& previousPath)
{
    // The previous path is restored even when it is empty, and then nothing is opened.
    session().DatabasePath = previousPath;
    if (previousPath.isEmpty())
        return;
    if (const int result = OpenQuestionBank(session().DatabasePath))
        reportOpenFailure(result);
}

void FrmZV::menuSelecteerDatabank_Click()
{
    // While the logo shows, one more loaded window is allowed.
    if (!mayChangeDatabase(session().LogoShowing ? 2 : 1)) {
        common::showMessage(QStringLiteral("Main"), 4, kCaption, plat::Buttons::Ok, plat::Icon::Exclamation);
        return;
    }
    SelecteerDB(false, true);
}

// Called from the first activation, the first pass opens the stored path without a dialog. Called
// from the menu, the open bank is closed and the dialog comes first; a first cancel brings back
// the saved path, which the next pass reopens without a dialog. The loop runs until a bank opens,
// the dialog itself fails, or the user quits.
void FrmZV::SelecteerDB(bool FromActivate, bool IgnoreCancel)
{
    Session& run = session();
    QString SavedPath;
    bool RestoreOnCancel = false;
    bool ShowDialog = false;
    bool OfferNew = false;
    bool GoOn = true;
    // Kept apart because FromActivate is cleared at the end of the first pass.
    const bool fromMenu = !FromActivate;

    if (!FromActivate) {
        SavedPath = run.DatabasePath;
        CloseDatabase();
        RestoreOnCancel = true;
        ShowDialog = true;
    }

    do {
        int outcome = 0;
        bool dialogShown = false;
        QString chosen;
        // The dialog is skipped only on the first pass from activation, after a cancel that
        // restored the saved path, or when the user chose to open a just-made bank directly.
        if (ShowDialog) {
            plat::makeFolder(databaseFolder());
            plat::FileRequest request;
            request.title = common::Translate(QStringLiteral("Selecteer databank"));
            request.filter = kFilter;
            request.initialFolder = databaseFolder();
            // The dialog starts with the current bank's file name filled in.
            request.fileName = plat::FileNamePart(run.DatabasePath);
            request.defaultExt = QStringLiteral("kwb");
            request.hideReadOnly = true;
            const plat::FileResult result = plat::dialogs().openFile(request);
            outcome = result.error;
            chosen = result.path;
            dialogShown = true;
        }
        // These are the defaults for the next pass. The branches below change them.
        ShowDialog = true;
        OfferNew = false;
        GoOn = true;

        if (outcome == 0) {
            // Without a dialog, the path already in the session is opened.
            if (dialogShown)
                run.DatabasePath = chosen;
            const int result = OpenQuestionBank(session().DatabasePath);
            if (result != 0) {
                OfferNew = true;
                reportOpenFailure(result);
            } else {
                // True only from the menu. The path is stored in the settings, the caches are
                // loaded and message 6 is shown, and this also happens when a cancel reopened the
                // saved bank. From activation, runFirstActivation loads the caches itself.
                if (!FromActivate && IgnoreCancel) {
                    common::WriteSetting(QStringLiteral("Data"), QStringLiteral("DB"), run.DatabasePath);
                    GebruikDB();
                    common::showMessage(QStringLiteral("Main"), 6, kCaption, plat::Buttons::Ok, plat::Icon::Information,
                                        common::MessageFill::file(run.DatabasePath));
                }
                GoOn = false;
            }
        } else if (outcome == plat::err::Cancel) {
            // Only the first cancel from the menu restores the saved bank. A later cancel, or any
            // cancel from activation, offers a new bank instead.
            if (RestoreOnCancel) {
                run.DatabasePath = SavedPath;
                RestoreOnCancel = false;
                ShowDialog = false;
            } else {
                OfferNew = true;
            }
        } else {
            // The dialog itself failed: tell it and stop, rather than showing a failing dialog forever. From
            // the menu the bank that was open before is opened again.
            common::showMessage(QStringLiteral("Main"), 3, kCaption, plat::Buttons::Ok, plat::Icon::Critical,
                                common::MessageFill::error(outcome));
            if (fromMenu) {
                reopenAfterFailure(SavedPath);
                GebruikDB(); // a bank made in an earlier pass may have filled the caches meanwhile
            }
            return;
        }

        if (OfferNew) {
            // Yes makes a new bank, and a second Yes opens it on the next pass without a dialog.
            // No asks whether to quit.
            if (common::showMessage(QStringLiteral("Main"), 14, kCaption, plat::Buttons::YesNo, plat::Icon::Question) ==
                plat::Answer::Yes) {
                // NieuweDB writes the chosen file into run.DatabasePath, or puts back the current
                // path on cancel, so the next pass works on that path.
                if (NieuweDB(run.DatabasePath) == 0) {
                    if (common::showMessage(QStringLiteral("Main"), 15, kCaption, plat::Buttons::YesNo,
                                            plat::Icon::Question) == plat::Answer::Yes)
                        ShowDialog = false;
                }
            } else if (common::showMessage(QStringLiteral("Main"), 16, kCaption, plat::Buttons::YesNo,
                                           plat::Icon::Question) == plat::Answer::Yes) {
                SaveSettingsAndQuit();
                return;
            }
            // Stops the loop when the program is ending.
            if (isQuitting())
                return;
        }
        FromActivate = false;
    } while (GoOn);
}

// Returns 0 when the template was copied and plat::err::Cancel when the user cancelled; any other
// value is the error that was reported. DBName gets the chosen file, or the session's current path
// on cancel.
int FrmZV::NieuweDB(QString& DBName)
{
    Session& run = session();
    plat::makeFolder(databaseFolder());
    plat::FileRequest request;
    request.title = common::Translate(QStringLiteral("Geef naam voor lege databank"));
    request.filter = kFilter;
    request.initialFolder = databaseFolder();
    request.defaultExt = QStringLiteral("kwb");
    request.hideReadOnly = true;
    // The dialog asks before an existing file is replaced.
    request.confirmOverwrite = true;
    const plat::FileResult chosen = plat::dialogs().saveFile(request);
    if (chosen.error == plat::err::Cancel) {
        DBName = run.DatabasePath;
        return plat::err::Cancel;
    }
    if (chosen.error != 0) {
        common::showMessage(QStringLiteral("Main"), 3, kNewBankTitle, plat::Buttons::Ok, plat::Icon::Critical,
                            common::MessageFill::error(chosen.error));
        return chosen.error;
    }

    DBName = chosen.path;
    bool reopen = false;
    // When the target is the bank that is open, that bank is closed first and reopened after the
    // copy.
    if (plat::isSamePath(DBName, run.DatabasePath)) {
        CloseDatabase();
        reopen = true;
    }

    // The template goes to a working file beside the target first; the target is replaced only once the
    // copy is complete, so a failed copy leaves the old file (and the bank that was open) as it was.
    const int copyError = plat::dao::copyDatabase(templatePath(), DBName);
    if (copyError) {
        common::showMessage(QStringLiteral("Main"), 13, kNewBankTitle, plat::Buttons::Ok, plat::Icon::Critical,
                            common::MessageFill::error(copyError));
        if (reopen)
            OpenQuestionBank(session().DatabasePath); // the old file is untouched: the bank that was open comes back
        return copyError;
    }
    plat::clearReadOnly(DBName); // the installed template may be read-only; the new bank is the user's

    // Only a replaced current bank is opened here. A bank made under another name is left for the
    // caller to open.
    if (reopen) {
        const int result = OpenQuestionBank(session().DatabasePath);
        if (result != 0) {
            // The new bank cannot be used (a damaged template): say so rather than go on without a bank.
            reportOpenFailure(result);
            return result;
        }
        // The caches are reloaded from the bank that is now empty.
        GebruikDB();
    }
    return 0;
}

void FrmZV::menuNieuweDatabank_Click()
{
    Session& run = session();
    // A busy check comes first. The check on loaded windows waits until the user has agreed to
    // switch to the new bank.
    if (plat::isBusy()) {
        common::showMessage(QStringLiteral("Main"), 4, kCaption, plat::Buttons::Ok, plat::Icon::Exclamation);
        return;
    }
    QString newFile;
    if (NieuweDB(newFile) != 0)
        return;
    if (plat::isSamePath(newFile, run.DatabasePath))
        return; // the current bank itself was replaced by an empty one, reopened and its caches reloaded

    // A No leaves the new file made but not in use.
    if (common::showMessage(QStringLiteral("Main"), 5, kCaption, plat::Buttons::YesNo, plat::Icon::Question,
                            common::MessageFill::file(newFile)) != plat::Answer::Yes)
        return;
    if (!mayChangeDatabase(1)) {
        common::showMessage(QStringLiteral("Main"), 4, kCaption, plat::Buttons::Ok, plat::Icon::Exclamation);
        return;
    }

    // Kept so that a failed open can bring the previous bank back.
    const QString previous = run.DatabasePath;
    CloseDatabase();
    run.DatabasePath = newFile;
    const int result = OpenQuestionBank(session().DatabasePath);
    if (result != 0) {
        reportOpenFailure(result);
        reopenAfterFailure(previous);
        return;
    }
    // The stored path changes only after the new bank has opened.
    common::WriteSetting(QStringLiteral("Data"), QStringLiteral("DB"), run.DatabasePath);
    GebruikDB();
    common::showMessage(QStringLiteral("Main"), 6, kCaption, plat::Buttons::Ok, plat::Icon::Information,
                        common::MessageFill::file(run.DatabasePath));
}

void FrmZV::menuBackupDatabank_Click()
{
    Session& run = session();
    if (plat::isBusy()) {
        common::showMessage(QStringLiteral("Main"), 4, kCaption, plat::Buttons::Ok, plat::Icon::Exclamation);
        return;
    }
    plat::makeFolder(backupFolder());
    plat::FileRequest request;
    // The title shows the bank's path in lower case. The proposed name is "Backup_" plus the
    // lower-case file name, for example "Toets.kwb" gives "Backup_toets.kwb".
    request.title = common::Translate(QStringLiteral("Backup databank ") + run.DatabasePath.toLower());
    request.filter = kFilter;
    request.initialFolder = backupFolder();
    request.fileName = QStringLiteral("Backup_") + plat::FileNamePart(run.DatabasePath).toLower();
    request.defaultExt = QStringLiteral("kwb");
    request.hideReadOnly = true;
    const plat::FileResult chosen = plat::dialogs().saveFile(request);
    if (chosen.error == plat::err::Cancel)
        return;
    if (chosen.error != 0) {
        common::showMessage(QStringLiteral("Main"), 3, kBackupTitle, plat::Buttons::Ok, plat::Icon::Critical,
                            common::MessageFill::error(chosen.error));
        return;
    }
    // A backup over the bank itself would be no backup at all: refused before anything is closed.
    if (plat::isSamePath(chosen.path, run.DatabasePath)) {
        common::showMessage(QStringLiteral("Main"), 1, kBackupTitle, plat::Buttons::Ok, plat::Icon::Critical,
                            common::MessageFill::error(plat::err::PathFileAccessError));
        return;
    }

    // The bank is closed for the copy and reopened afterwards, whatever the copy's outcome.
    CloseDatabase();
    // The whole committed bank, also what a journal or log that another program left beside it holds, through a
    // working file beside the target: a failed copy leaves an older backup of that name intact.
    const int copyError = plat::dao::copyDatabase(run.DatabasePath, chosen.path);
    if (copyError)
        common::showMessage(QStringLiteral("Main"), 1, kBackupTitle, plat::Buttons::Ok, plat::Icon::Critical,
                            common::MessageFill::error(copyError));
    const int reopened = OpenQuestionBank(session().DatabasePath);
    if (reopened != 0)
        reportOpenFailure(reopened);
    // The success message comes only after a good copy, and after the reopen and any report of its
    // failure.
    if (!copyError)
        common::showMessage(QStringLiteral("Main"), 2, kCaption, plat::Buttons::Ok, plat::Icon::Information,
                            common::MessageFill::file(chosen.path));
}

void FrmZV::EersteStart()
{
    // A welcome message, with the window title filled in.
    common::showMessage(QStringLiteral("Main"), 18, windowTitle(), plat::Buttons::Ok, plat::Icon::None,
                        common::MessageFill::named(windowTitle()));
    // Repeats until a new bank is made. Each failure or cancel asks whether to quit, and Yes ends
    // the program. The chosen file goes straight into session().DatabasePath.
    while (NieuweDB(session().DatabasePath) != 0) {
        if (common::showMessage(QStringLiteral("Main"), 16, kCaption, plat::Buttons::YesNo, plat::Icon::Question) ==
            plat::Answer::Yes) {
            SaveSettingsAndQuit();
            return;
        }
    }
}

void FrmZV::GebruikDB()
{
    // Subjects, groups, "Alle vragen", designs, then the profile [Default] Profile names as zv.ini says now. The
    // result is not examined: the loaders keep what they could read.
    loadBankCaches(common::ReadSetting(QStringLiteral("Default"), QStringLiteral("Profile")));
}

} // namespace zv
