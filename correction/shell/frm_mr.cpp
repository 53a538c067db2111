/*
 * Builds the main window's menus and carries out its database and window commands. The constructor
 * builds the menu bar once and records each item that opens a registered window, so
 * updateWindowCommands can enable it whenever a top-level menu is about to show. Choosing a
 * database runs through SelecteerDB, a loop of states that repeats the file dialog and trial opens
 * until a database is in use, the previous one is restored, or the program quits. NieuweDB and the
 * backup command copy files while the database is closed and reopen it through
 * openCurrentDatabase, which reports failures with reportOpenFailure. A hidden menu holds an item
 * array for moving pupils, whose tags carry group IDs, and print items that forward to the
 * score-entry window when it is open.
 */
#include "correction/shell/frm_mr.h"

#include "common/frm_info.h"
#include "common/program_context.h"
#include "common/window_helpers.h"
#include "correction/reports/frm_bereken_cijfers.h"
#include "correction/shell/exit_routine.h"
#include "correction/shell/frm_beheer.h"
#include "correction/shell/frm_beheer_scores.h"
#include "correction/shell/frm_beheer_toetsen.h"
#include "correction/shell/frm_bewerk_score.h"
#include "correction/shell/frm_bewerk_toets.h"
#include "correction/shell/frm_opties.h"
#include "correction/shell/score_reports.h"
#include "correction/shell/session.h"
#include "correction/shell/shell_helpers.h"
#include "correction/store/correction_database.h"
#include "platform/core/errors.h"
#include "platform/core/files.h"
#include "platform/core/folders.h"
#include "platform/dao/database_copy.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/dialogs.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace mr {

// The destructor of the ScoreReports interface is defined here; withScoreWindow casts windows to
// that interface.
ScoreReports::~ScoreReports() = default;

namespace {

// This flag is shared by every FrmMR; after setStartOnActivation(false), onActivate no longer runs
// runFirstActivation, and the caller must run it.
bool startOnActivation = true;

// Descriptions and patterns alternate, separated by '|'. Every open and save dialog in this file
// uses this filter.
const QString kFilter = QStringLiteral("MR Gegevensbestanden|*.kwb|Alle bestanden|*.*");
const QString kNewDatabaseTitle = QStringLiteral("Nieuwe databank");
const QString kBackupTitle = QStringLiteral("Backup databank");

// The open dialog and the save dialog of a new database start in this folder and create it first.
QString dataFolder()
{
    return plat::dataPath(QStringLiteral("Data"));
}

// The backup command creates this folder and starts its save dialog in it.
QString backupFolder()
{
    return plat::dataPath(QStringLiteral("Data/Backup"));
}

// NieuweDB copies this file to make an empty database. It is looked up among the program's files,
// not in the data folder.
QString templatePath()
{
    return plat::programFile(QStringLiteral("mr.dll"));
}

// Prefix for a message about an error number that no case handles; for example, 3044 gives
// "Onverwachte fout 3044".
QString unexpected(int number)
{
    return QStringLiteral("Onverwachte fout ") + QString::number(number);
}

// Both the select command and the new-database command show this text when other windows are still
// loaded.
QString allWindowsClosed()
{
    return QStringLiteral("Alle schermen moeten gesloten zijn voordat u een") + lineBreak() +
           QStringLiteral("nieuwe databank kunt selecteren.");
}

// Callers check that the info window is registered before they use the result.
common::FrmInfo* infoWindow()
{
    return plat::form<common::FrmInfo>(QString::fromLatin1(common::FrmInfo::Name));
}

// Every print item runs through here. The call runs only when a window of that name is open and
// implements ScoreReports; in any other case the click does nothing.
void withScoreWindow(const std::function<void(ScoreReports&)>& call)
{
    if (auto* reports = dynamic_cast<ScoreReports*>(plat::findWindow(QString::fromLatin1(FrmBewerkScore::Name))))
        call(*reports);
}

} // namespace

void FrmMR::setStartOnActivation(bool on)
{
    startOnActivation = on;
}

FrmMR::FrmMR() : plat::MdiMainWindow(QString::fromLatin1(FrmMR::Name))
{
    setWindowTitle(QStringLiteral("Merabel"));
    // The menus must exist before access keys are assigned and before menuAction looks up the
    // context menu by name.
    buildMenus();
    // Each call handles the items that carry one tag, as passed to addItem and addMenu, so each
    // menu gets its own set of access keys.
    for (const char* tag : {"menu", "menuDatabank", "menuBeheer", "menuExtra", "menuAlgemeen", "menuGroep",
                            "menuLeerling", "menuAfdrukken", "menuAfdrukkenResultaten", "menuAfdrukkenOverzichten"})
        AssignAccessKeys(this, QString::fromLatin1(tag));
    // Only the title of the hidden menu is hidden. Its two submenus are still reached through
    // menuVerplaatsLeerling and menuAfdrukken.
    menuAction(QStringLiteral("menuContext"))->setVisible(false);
    m_firstActivation = true;
    // Sets the enabled states once before any menu opens; after this it happens only on
    // aboutToShow.
    updateWindowCommands();
}

FrmMR::~FrmMR() = default;

QAction* FrmMR::addItem(QMenu* menu, const QString& name, const QString& caption, const QString& tag,
                        void (FrmMR::*handler)())
{
    // The handler is connected to triggered. The action is returned so buildMenus can pair a
    // window item with its form name.
    QAction* action = plat::addMenuItem(menu, name, caption, tag);
    connect(action, &QAction::triggered, this, handler);
    return action;
}

void FrmMR::buildMenus()
{
    QMenuBar* bar = menuBar();
    const QString menu = QStringLiteral("menu");
    // Every top-level menu refreshes the window commands just before it opens, so a window that
    // registers after construction still gets its item enabled.
    auto title = [&](const QString& name, const QString& caption) {
        QMenu* m = plat::addMenu(bar, name, caption, menu);
        connect(m, &QMenu::aboutToShow, this, &FrmMR::updateWindowCommands);
        return m;
    };

    const QString databankTag = QStringLiteral("menuDatabank");
    QMenu* databank = title(QStringLiteral("menuDatabank"), QStringLiteral("Databank"));
    addItem(databank, QStringLiteral("menuSelecteerDatabank"), QStringLiteral("Selecteer databank"), databankTag,
            &FrmMR::menuSelecteerDatabank_Click);
    // Separators are named so that menuAction can find them, because it looks up actions by object
    // name.
    databank->addSeparator()->setObjectName(QStringLiteral("menuStreep20"));
    addItem(databank, QStringLiteral("menuNieuweDatabank"), QStringLiteral("Nieuwe databank"), databankTag,
            &FrmMR::menuNieuweDatabank_Click);
    addItem(databank, QStringLiteral("menuBackupDatabank"), QStringLiteral("Maak backup"), databankTag,
            &FrmMR::menuBackupDatabank_Click);
    databank->addSeparator()->setObjectName(QStringLiteral("menuStreep21"));
    addItem(databank, QStringLiteral("menuEinde"), QStringLiteral("Einde"), databankTag, &FrmMR::menuEinde_Click);

    const QString beheerTag = QStringLiteral("menuBeheer");
    QMenu* beheer = title(QStringLiteral("menuBeheer"), QStringLiteral("Beheer"));
    // Each window item is stored with its window's Name; updateWindowCommands enables the item
    // only while that name is registered.
    m_windowItems.append({addItem(beheer, QStringLiteral("menuBeheerGroep"), QStringLiteral("Groepen/Leerlingen"),
                                  beheerTag, &FrmMR::menuBeheerGroep_Click),
                          QString::fromLatin1(FrmBeheer::Name)});
    m_windowItems.append({addItem(beheer, QStringLiteral("menuBeheerToetsen"), QStringLiteral("Toetsen"), beheerTag,
                                  &FrmMR::menuBeheerToetsen_Click),
                          QString::fromLatin1(FrmBeheerToetsen::Name)});
    m_windowItems.append({addItem(beheer, QStringLiteral("menuBeheerScores"), QStringLiteral("Scores"), beheerTag,
                                  &FrmMR::menuBeheerScores_Click),
                          QString::fromLatin1(FrmBeheerScores::Name)});

    QMenu* extra = title(QStringLiteral("menuExtra"), QStringLiteral("Extra"));
    m_windowItems.append({addItem(extra, QStringLiteral("menuBerekenCijfers"), QStringLiteral("Cijfers berekenen"),
                                  QStringLiteral("menuExtra"), &FrmMR::menuBerekenCijfers_Click),
                          QString::fromLatin1(reports::FrmBerekenCijfers::Name)});

    const QString algemeenTag = QStringLiteral("menuAlgemeen");
    QMenu* algemeen = title(QStringLiteral("menuAlgemeen"), QStringLiteral("Algemeen"));
    m_windowItems.append({addItem(algemeen, QStringLiteral("menuInformatie"), QStringLiteral("Informatie"), algemeenTag,
                                  &FrmMR::menuInformatie_Click),
                          QString::fromLatin1(common::FrmInfo::Name)});
    m_windowItems.append({addItem(algemeen, QStringLiteral("menuOpties"), QStringLiteral("Opties"), algemeenTag,
                                  &FrmMR::menuOpties_Click),
                          QString::fromLatin1(FrmOpties::Name)});
    m_menuSchermen =
        plat::addMenu(algemeen, QStringLiteral("menuSchermen"), QStringLiteral("Actieve schermen"), algemeenTag);
    // No pointer to the window list is kept; nothing in this class refers to it again.
    new plat::WindowList(m_menuSchermen, algemeen, mdiArea());

    // The hidden menu: its two menus are shown only as pop-up menus of other windows.
    QMenu* context = plat::addMenu(bar, QStringLiteral("menuContext"), QStringLiteral("<Context>"), QString());
    // The submenu takes the menuLeerling tag, so it gets access keys with the other items of that
    // tag.
    m_menuVerplaatsLeerling = plat::addMenu(context, QStringLiteral("menuVerplaatsLeerling"),
                                            QStringLiteral("Verplaatsen naar groep"), QStringLiteral("menuLeerling"));
    // With the array empty, this creates item 0 with an empty caption. Later items copy item 0's
    // caption, so "<groep>" is set right after.
    loadMenuVerplaatsGroep(0);
    m_menuVerplaatsGroep.first()->setText(QStringLiteral("<groep>"));

    m_menuAfdrukken = plat::addMenu(context, QStringLiteral("menuAfdrukken"), QStringLiteral("Afdrukken"), QString());
    QMenu* resultaten = plat::addMenu(m_menuAfdrukken, QStringLiteral("menuAfdrukkenResultaten"),
                                      QStringLiteral("Resultaten"), QStringLiteral("menuAfdrukken"));
    const QString resultatenTag = QStringLiteral("menuAfdrukkenResultaten");
    // The std::function is copied into the slot lambda. The score window is looked up on each
    // click, not when the menu is built.
    auto report = [&](QMenu* in, const QString& name, const QString& caption, const QString& tag,
                      std::function<void(ScoreReports&)> call) {
        QAction* action = plat::addMenuItem(in, name, caption, tag);
        connect(action, &QAction::triggered, this, [call] { withScoreWindow(call); });
    };
    // Going by the captions, the first flag selects grades and the second selects scores:
    // (true,false) gives grades only, (false,true) scores only, (true,true) both.
    report(resultaten, QStringLiteral("menuAfdrukkenScoreCijfers"), QStringLiteral("Alleen cijfers"), resultatenTag,
           [](ScoreReports& w) { w.PrintScoreOverzicht(true, false); });
    report(resultaten, QStringLiteral("menuAfdrukkenScoreScores"), QStringLiteral("Alleen scores"), resultatenTag,
           [](ScoreReports& w) { w.PrintScoreOverzicht(false, true); });
    report(resultaten, QStringLiteral("menuAfdrukkenScoreCijfersEnScores"), QStringLiteral("Scores en cijfers"),
           resultatenTag, [](ScoreReports& w) { w.PrintScoreOverzicht(true, true); });
    report(resultaten, QStringLiteral("menuAfdrukkenScoreStrookjes"), QStringLiteral("Scorestrookjes"), resultatenTag,
           [](ScoreReports& w) { w.PrintScoreStrookjes(); });
    QMenu* overzichten = plat::addMenu(m_menuAfdrukken, QStringLiteral("menuAfdrukkenOverzichten"),
                                       QStringLiteral("Overzicht ..."), QStringLiteral("menuAfdrukken"));
    const QString overzichtenTag = QStringLiteral("menuAfdrukkenOverzichten");
    report(overzichten, QStringLiteral("menuAfdrukkenWaardering"), QStringLiteral("Cijferberekening"), overzichtenTag,
           [](ScoreReports& w) { w.PrintWaardering(); });
    report(overzichten, QStringLiteral("menuAfdrukkenScoresPerVraag"), QStringLiteral("Scores per vraag"),
           overzichtenTag, [](ScoreReports& w) { w.PrintScoresPerVraag(); });
    report(overzichten, QStringLiteral("menuAfdrukkenTweedeCorrectie"), QStringLiteral("Tweede correctie"),
           overzichtenTag, [](ScoreReports& w) { w.PrintTweedeCorrectie(); });
}

QAction* FrmMR::menuAction(const QString& objectName) const
{
    // Actions are searched before menus, so if an action and a menu share a name, the action is
    // returned.
    for (QAction* action : findChildren<QAction*>())
        if (action->objectName() == objectName)
            return action;
    // For a menu, its menuAction (the entry that shows the title) is returned, so a caller can
    // hide or disable the whole menu.
    for (QMenu* menu : findChildren<QMenu*>())
        if (menu->objectName() == objectName)
            return menu->menuAction();
    // No object of that name was found.
    return nullptr;
}

void FrmMR::updateWindowCommands()
{
    // Enables or disables each recorded window item according to whether its form name is
    // registered.
    for (const auto& [action, formName] : m_windowItems)
        action->setEnabled(plat::isRegistered(formName));
}

// ---- The item array of "Verplaatsen naar groep" ------------------------------------------------------------

QAction* FrmMR::menuVerplaatsGroep(int index) const
{
    // An index out of range, including a negative one, gives nullptr.
    return index >= 0 && index < m_menuVerplaatsGroep.size() ? m_menuVerplaatsGroep.at(index) : nullptr;
}

void FrmMR::loadMenuVerplaatsGroep(int index)
{
    // Grows the array until the index exists; an index that already exists changes nothing. For
    // example, with 1 item and index 3, items 1, 2 and 3 are added.
    while (m_menuVerplaatsGroep.size() <= index) {
        const int i = int(m_menuVerplaatsGroep.size());
        // Items are named menuVerplaatsGroep_N after their place and take item 0's caption as a
        // placeholder.
        QAction* item = plat::addMenuItem(
            m_menuVerplaatsLeerling, QStringLiteral("menuVerplaatsGroep_%1").arg(i),
            m_menuVerplaatsGroep.isEmpty() ? QString() : m_menuVerplaatsGroep.first()->text(), QString());
        item->setCheckable(true);
        // The index is captured by value. It stays correct because items are removed only from the
        // end.
        connect(item, &QAction::triggered, this, [this, i] { menuVerplaatsGroep_Click(i); });
        m_menuVerplaatsGroep.append(item);
    }
}

void FrmMR::unloadMenuVerplaatsGroep(int index)
{
    // Item 0 is never removed, and an index out of range is ignored. For example, index 2 with 5
    // items removes items 4, 3 and 2, leaving 2 items.
    if (index < 1 || index >= m_menuVerplaatsGroep.size())
        return;
    // Items are numbered by their place: only the last one can go.
    while (m_menuVerplaatsGroep.size() > index) {
        QAction* item = m_menuVerplaatsGroep.takeLast();
        m_menuVerplaatsLeerling->removeAction(item);
        // deleteLater defers the deletion until control returns to the event loop.
        item->deleteLater();
    }
}

void FrmMR::menuVerplaatsGroep_Click(int index)
{
    QAction* item = menuVerplaatsGroep(index);
    if (!item)
        return;
    bool ok = false;
    // The item's tag holds the target group ID. An item whose tag is not a number does nothing.
    const qint32 groepID = plat::tag(item).toInt(&ok);
    if (!ok)
        return;
    // The groups window performs the move; if plat::form returns nothing, the click is dropped.
    if (auto* beheer = plat::form<FrmBeheer>(QString::fromLatin1(FrmBeheer::Name)))
        beheer->VerplaatsLeerlingen(groepID);
}

// ---- Events ------------------------------------------------------------------------------------------------

void FrmMR::onActivate()
{
    if (startOnActivation)
        runFirstActivation();
}

void FrmMR::runFirstActivation()
{
    // Activation comes again after every dialog of the first activation: only the first one works.
    if (!m_firstActivation || m_firstActivationStarted)
        return;
    // Set before SelecteerDB because the dialogs it shows activate this window again; without the
    // flag, the choice would start over inside itself.
    m_firstActivationStarted = true;
    SelecteerDB(true);
    // If the user quit during the choice, m_firstActivation stays true and the logo is not shown.
    if (isQuitting())
        return;
    m_firstActivation = false;
    // The start-up logo appears only when the info window is registered.
    if (plat::isRegistered(QString::fromLatin1(common::FrmInfo::Name)))
        infoWindow()->ShowLogo();
}

void FrmMR::onUnload(bool& cancel)
{
    // Every child window has closed through its own close handling by now.
    SaveSettingsAndQuit();
}

void FrmMR::resizeEvent(QResizeEvent* event)
{
    // The base class resizes first, so the info window is centred in the new size.
    plat::MdiMainWindow::resizeEvent(event);
    if (plat::Form* info = plat::findWindow(QString::fromLatin1(common::FrmInfo::Name)))
        common::CenterInMainWindow(info);
}

// ---- Window commands ---------------------------------------------------------------------------------------

void FrmMR::showInArea(const QString& formName, const QStringList& refusedWhileOpen, const QString& refusal)
{
    // The first conflicting window that is open stops the command with the refusal. If the target
    // is not registered, nothing happens and no message is shown.
    for (const QString& other : refusedWhileOpen) {
        if (common::IsFormLoaded(other)) {
            message(refusal + lineBreak() + QStringLiteral("Sluit deze andere schermen eerst af."),
                    plat::Icon::Information);
            return;
        }
    }
    if (plat::isRegistered(formName))
        plat::showWindow(formName);
}

void FrmMR::menuBeheerGroep_Click()
{
    // Groups and pupils conflict with all four test and score windows.
    showInArea(QString::fromLatin1(FrmBeheer::Name),
               {QString::fromLatin1(FrmBewerkToets::Name), QString::fromLatin1(FrmBeheerScores::Name),
                QString::fromLatin1(FrmBewerkScore::Name), QString::fromLatin1(FrmBeheerToetsen::Name)},
               QStringLiteral("U kunt geen leerlingen en groepen beheren als u toetsen en/of scores beheert."));
}

void FrmMR::menuBeheerToetsen_Click()
{
    // FrmBewerkToets is not in this list, so it may be open when the tests area opens.
    showInArea(QString::fromLatin1(FrmBeheerToetsen::Name),
               {QString::fromLatin1(FrmBeheerScores::Name), QString::fromLatin1(FrmBewerkScore::Name),
                QString::fromLatin1(FrmBeheer::Name)},
               QStringLiteral("U kunt geen toetsen beheren als u leerlingen, groepen en/of scores beheert."));
}

void FrmMR::menuBeheerScores_Click()
{
    // FrmBewerkScore is not in this list, so it may stay open when the scores area opens.
    showInArea(QString::fromLatin1(FrmBeheerScores::Name),
               {QString::fromLatin1(FrmBeheer::Name), QString::fromLatin1(FrmBeheerToetsen::Name),
                QString::fromLatin1(FrmBewerkToets::Name)},
               QStringLiteral("U kunt geen scores beheren als u leerlingen, groepen en/of toetsen beheert."));
}

void FrmMR::menuBerekenCijfers_Click()
{
    if (plat::isRegistered(QString::fromLatin1(reports::FrmBerekenCijfers::Name)))
        plat::showWindow(QString::fromLatin1(reports::FrmBerekenCijfers::Name));
}

void FrmMR::menuInformatie_Click()
{
    if (!plat::isRegistered(QString::fromLatin1(common::FrmInfo::Name)))
        return;
    common::FrmInfo* info = infoWindow();
    // ShowInfo is called before showAndRaise, so the window shows its information when it appears.
    info->ShowInfo();
    info->showAndRaise();
}

void FrmMR::menuOpties_Click()
{
    if (plat::isRegistered(QString::fromLatin1(FrmOpties::Name)))
        plat::showWindow(QString::fromLatin1(FrmOpties::Name));
}

void FrmMR::menuEinde_Click()
{
    // Ends the program the way closing the main window does: each child window closes through its own close
    // handling first, then the exit routine runs.
    close();
}

// ---- Database commands -------------------------------------------------------------------------------------

void FrmMR::reportOpenFailure(int result, const QString& path)
{
    QString text;
    // Results 0 and DatabaseRefused return without a message. Several error numbers share a text,
    // and any other number gets unexpected() plus the platform's description.
    switch (result) {
    case 0:
    case DatabaseRefused: // the store has told why
        return;
    case plat::err::FileNotFound:
    case plat::err::PathFileAccessError:
        text = QStringLiteral("De databank ") + path + QStringLiteral(" is niet aanwezig.");
        break;
    case plat::err::InvalidDatabaseName:
    case plat::err::InvalidPath:
    case plat::err::InvalidFileName:
        text = path + QStringLiteral(" is geen geldige bestandsnaam.");
        break;
    case plat::err::DatabaseLockedExclusively:
        text = path + QStringLiteral(" wordt momenteel door een ander programma gebruikt.");
        break;
    case plat::err::DiskReadError:
        text = QStringLiteral("Communicatiefout (I/O) tijdens leesactie.");
        break;
    case plat::err::DiskOrNetworkError:
        text = QStringLiteral("Disk- of netwerkfout.");
        break;
    case plat::err::CouldNotUseFile:
        text = path + QStringLiteral(" kon niet worden geopend.");
        break;
    default:
        text = unexpected(result) + QStringLiteral(" tijdens inlezen van databestand:") + lineBreak() + lineBreak() +
               plat::err::description(result);
        break;
    }
    // The message uses the main window's title.
    message(text, plat::Icon::Information, plat::Buttons::Ok, windowTitle());
}

int FrmMR::openCurrentDatabase()
{
    const QString path = session().DatabasePath;
    // An empty path gives FileNotFound without a message and without calling OpenDatabank.
    if (path.isEmpty())
        return plat::err::FileNotFound;
    // Any other result is returned after reportOpenFailure has shown it; a result of 0 shows
    // nothing.
    const int result = OpenDatabank(path);
    reportOpenFailure(result, path);
    return result;
}

void FrmMR::menuSelecteerDatabank_Click()
{
    // Other loaded windows block the choice. The main window counts as one window, and the logo
    // counts as a second while it shows. For example, with the logo up and the groups window open,
    // 3 > 2, so the choice is refused.
    if (plat::loadedCount() > (session().LogoShowing ? 2 : 1)) {
        message(allWindowsClosed(), plat::Icon::Exclamation, plat::Buttons::Ok, windowTitle());
        return;
    }
    SelecteerDB(false);
}

void FrmMR::SelecteerDB(bool Initial)
{
    // The loop runs until Done is reached or QuitProgram returns. Each case sets the next state;
    // Select and Check repeat until a file opens.
    enum class State { Select, CancelSelect, AskQuit, Check, Save, Restore, QuitProgram, Done };
    Session& run = session();
    // Restore reopens this path, and the dialog proposes its file name.
    const QString oldPath = run.DatabasePath;
    // quiet stays true only while no dialog has been shown. An initial start that opens the stored
    // path at once therefore shows no "in use" message.
    bool quiet = Initial;
    QString chosen;
    State state = State::Select;
    if (Initial) {
        chosen = run.DatabasePath;
        // Nothing chosen yet (a first start): straight to the choice, with nothing to report about an empty path.
        if (!chosen.isEmpty())
            state = State::Check;
    } else {
        // The menu route closes the database before the dialog, so a cancel has to reopen it
        // through Restore.
        CloseDatabase();
    }
    const QString title = windowTitle();
    auto ask = [&](const QString& question) {
        return message(question, plat::Icon::Question, plat::Buttons::YesNo, title) == plat::Answer::Yes;
    };

    while (state != State::Done) {
        switch (state) {
        case State::Select: {
            plat::makeFolder(dataFolder());
            plat::FileRequest request;
            request.filter = kFilter;
            request.initialFolder = dataFolder();
            request.fileName = plat::FileNamePart(oldPath);
            request.defaultExt = QStringLiteral("kwb");
            request.title = Translate(QStringLiteral("Selecteer Merabel databank"));
            request.hideReadOnly = true;
            const plat::FileResult result = plat::dialogs().openFile(request);
            // Once the dialog has been shown, the confirmation message is given.
            quiet = false;
            if (result.ok()) {
                chosen = result.path;
                state = State::Check;
            } else if (result.error == plat::err::Cancel) {
                state = State::CancelSelect;
            } else {
                // A dialog that cannot be shown would be shown again forever: say why and go on as after a cancel.
                message(unexpected(result.error) + QStringLiteral(": ") + plat::err::description(result.error),
                        plat::Icon::Critical, plat::Buttons::Ok, title);
                state = State::CancelSelect;
            }
            break;
        }
        case State::CancelSelect:
            // From the menu, a cancel restores the previous database. At the first start, it
            // offers an empty database and then the choice to quit.
            if (!Initial) {
                state = State::Restore;
            } else if (ask(QStringLiteral("Wilt u een lege databank aanmaken?"))) {
                // On a cancel, NieuweDB puts DatabasePath into chosen and returns nonzero, so
                // AskQuit follows. On success, chosen names the new file and Save opens it.
                state = NieuweDB(chosen) == 0 ? State::Save : State::AskQuit;
            } else {
                state = State::AskQuit;
            }
            break;
        case State::AskQuit:
            // Answering No returns to the file dialog.
            state = ask(QStringLiteral("Wilt u stoppen?")) ? State::QuitProgram : State::Select;
            break;
        case State::Check: {
            // DatabasePath is set before the trial open because OpenDatabank is called with it.
            run.DatabasePath = chosen;
            const int result = OpenDatabank(run.DatabasePath);
            // A successful trial is closed again; Save writes the setting and then opens the file
            // for use.
            if (result == 0) {
                CloseDatabase();
                state = State::Save;
            } else {
                // A stored path that fails at the first start ends up here: the reason is shown,
                // then the dialog.
                reportOpenFailure(result, chosen);
                state = State::Select;
            }
            break;
        }
        case State::Save:
            // The choice is stored under Data/DB before the open. If that open then fails, the
            // loop returns to Select.
            common::WriteSetting(QStringLiteral("Data"), QStringLiteral("DB"), chosen);
            run.DatabasePath = chosen;
            if (openCurrentDatabase() != 0) {
                state = State::Select;
                break;
            }
            if (!quiet)
                message(QStringLiteral("De volgende databank is vanaf nu in gebruik:") + lineBreak() + lineBreak() +
                            run.DatabasePath,
                        plat::Icon::Information, plat::Buttons::Ok, title);
            state = State::Done;
            break;
        case State::Restore:
            // Reopens the database that was open before the menu command; if there was none, no
            // database is open.
            run.DatabasePath = oldPath;
            if (!oldPath.isEmpty())
                openCurrentDatabase();
            state = State::Done;
            break;
        case State::QuitProgram:
            // Returns at once, leaving the loop without reaching Done.
            SaveSettingsAndQuit();
            return;
        case State::Done:
            break;
        }
    }
}

int FrmMR::NieuweDB(QString& DBName)
{
    Session& run = session();
    plat::makeFolder(dataFolder());
    plat::FileRequest request;
    request.filter = kFilter;
    request.initialFolder = dataFolder();
    request.defaultExt = QStringLiteral("kwb");
    request.title = QStringLiteral("Geef naam voor lege databank");
    // The save dialog asks before it overwrites an existing file.
    request.confirmOverwrite = true;
    request.hideReadOnly = true;
    const plat::FileResult chosen = plat::dialogs().saveFile(request);
    if (chosen.error == plat::err::Cancel) {
        // On a cancel, DBName receives the path in use, which SelecteerDB then keeps in chosen.
        DBName = run.DatabasePath;
        return plat::err::Cancel;
    }
    if (chosen.error != 0) {
        message(unexpected(chosen.error) + QStringLiteral(": ") + plat::err::description(chosen.error),
                plat::Icon::Critical, plat::Buttons::Ok, kNewDatabaseTitle);
        return chosen.error;
    }

    DBName = chosen.path;
    bool reopen = false;
    // Replacing the open database requires closing it first. reopen records that it must be opened
    // again, whether or not the copy works.
    if (plat::isSamePath(DBName, run.DatabasePath) && CurrentDatabase().isOpen()) {
        CloseDatabase();
        reopen = true;
    }
    // The template goes to a working file beside the target, which replaces the target only once the copy is
    // whole: a failed copy leaves the chosen file, and the database that was open, as they were.
    const int copyError = plat::dao::copyDatabase(templatePath(), DBName);
    if (copyError) {
        message(unexpected(copyError) + QStringLiteral(" tijdens inlezen van databestand:") + lineBreak() +
                    lineBreak() + plat::err::description(copyError),
                plat::Icon::Critical, plat::Buttons::Ok, kNewDatabaseTitle);
    } else {
        plat::clearReadOnly(DBName); // an installed template may be read-only; the new database is the user's
    }
    if (reopen)
        openCurrentDatabase();
    // 0 only when the copy succeeded; a failure has already been reported.
    return copyError;
}

void FrmMR::menuNieuweDatabank_Click()
{
    Session& run = session();
    QString path;
    // A cancel or a failure has already been handled inside NieuweDB.
    if (NieuweDB(path) != 0)
        return;
    if (plat::isSamePath(path, run.DatabasePath))
        return; // the database in use was replaced by an empty one and opened again
    const QString title = windowTitle();
    if (message(QStringLiteral("De lege databank is bewaard als") + lineBreak() + path + lineBreak() + lineBreak() +
                    QStringLiteral("Wilt u deze databank vanaf nu gebruiken?"),
                plat::Icon::Question, plat::Buttons::YesNo, title) != plat::Answer::Yes)
        return;
    // Only the main window may be loaded here. If the switch is refused, the new empty file stays
    // saved.
    if (plat::loadedCount() > 1) {
        message(allWindowsClosed(), plat::Icon::Exclamation, plat::Buttons::Ok, title);
        return;
    }
    const QString previous = run.DatabasePath;
    CloseDatabase();
    run.DatabasePath = path;
    if (openCurrentDatabase() != 0) {
        // The new file cannot be used: the database of before stays in use.
        run.DatabasePath = previous;
        if (!previous.isEmpty())
            openCurrentDatabase();
        return;
    }
    // The setting is written only after a successful open, so a failed switch leaves the stored
    // choice unchanged.
    common::WriteSetting(QStringLiteral("Data"), QStringLiteral("DB"), run.DatabasePath);
    message(QStringLiteral("De volgende databank is vanaf nu in gebruik:") + lineBreak() + lineBreak() +
                run.DatabasePath,
            plat::Icon::Information, plat::Buttons::Ok, title);
}

void FrmMR::menuBackupDatabank_Click()
{
    Session& run = session();
    plat::makeFolder(backupFolder());
    plat::FileRequest request;
    request.filter = kFilter;
    request.initialFolder = backupFolder();
    // The proposed name is "Backup_" plus the lower-cased FileNamePart of the database in use; if
    // that part is "Klas.kwb", the proposal is "Backup_klas.kwb".
    request.fileName = QStringLiteral("Backup_") + plat::FileNamePart(run.DatabasePath).toLower();
    request.defaultExt = QStringLiteral("kwb");
    request.title = Translate(QStringLiteral("Backup databank ") + run.DatabasePath.toLower());
    request.hideReadOnly = true;
    const plat::FileResult chosen = plat::dialogs().saveFile(request);
    // Cancelling the dialog ends the command with the database still open.
    if (chosen.error == plat::err::Cancel)
        return;
    if (chosen.error != 0) {
        message(unexpected(chosen.error) + QStringLiteral(":") + lineBreak() + lineBreak() +
                    plat::err::description(chosen.error),
                plat::Icon::Critical, plat::Buttons::Ok, kBackupTitle);
        return;
    }
    // The database is closed before the copy. Every path out of this method reopens it.
    CloseDatabase();
    // The whole committed database, also what a journal or log that another program left beside it holds, through
    // a working file beside the target: a failed copy leaves an older backup of that name as it was. A backup onto
    // the database itself is refused by the copy.
    const int copyError = plat::dao::copyDatabase(run.DatabasePath, chosen.path);
    if (copyError) {
        message(unexpected(copyError) + QStringLiteral(" tijdens backup:") + lineBreak() + lineBreak() +
                    plat::err::description(copyError),
                plat::Icon::Critical, plat::Buttons::Ok, kBackupTitle);
        // After a failed copy, the database is reopened before the method returns.
        openCurrentDatabase();
        return;
    }
    // The database is reopened before the result is shown, so the user is back at work when the
    // message closes.
    openCurrentDatabase();
    message(QStringLiteral("Een backup van de databank is bewaard als ") + lineBreak() + chosen.path,
            plat::Icon::Information, plat::Buttons::Ok, windowTitle());
}

} // namespace mr
