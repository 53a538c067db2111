// One teacher's term through the real programs. In ZV she starts on a fresh machine, makes a question bank with a
// subject, a group, a picture and five questions (open and closed, one with the picture, one with two correct
// answers, one with its answers in a fixed order), picks four of them by hand into a selection, designs a test with
// its first question at a fixed place, makes a test profile and two shuffled versions (the random draws scripted,
// so their orders are known), prints both versions and their answer sheets and saves one as HTML. In MR she starts
// on a fresh machine, enters her group, imports the test from ZV's bank, sets its scoring, records the group's
// administration, prints every report, and prints them again from the stored administration. A test she types in
// MR herself (no versions) gives the second-correction overview and the scores per question without versions, one
// pupil's make-up administration the reports of an individual administration, and the grade calculator its table
// under three gradings. Every page is compared byte for byte with a page written by
// hand.
#include "apps/mr/mr_program.h"
#include "apps/zv/zv_program.h"
#include "common/frm_info.h"
#include "common/frm_opties.h"
#include "common/html_page.h"
#include "composer/bank/answer_strip.h"
#include "composer/bank/frm_beheer_catalogus.h"
#include "composer/bank/frm_vraag.h"
#include "composer/exam/frm_print_settings.h"
#include "composer/exam/frm_toets_exemplaren.h"
#include "composer/exam/frm_toets_ontwerp.h"
#include "composer/exam/html.h"
#include "composer/selections/frm_nieuwe_selectie_hand.h"
#include "composer/selections/question_panes.h"
#include "composer/shell/frm_zv.h"
#include "composer/shell/session.h"
#include "composer/shell/startup.h"
#include "composer/store/caches.h"
#include "correction/shell/file_lists.h"
#include "correction/shell/frm_beheer.h"
#include "correction/shell/frm_beheer_scores.h"
#include "correction/shell/frm_beheer_toetsen.h"
#include "correction/shell/frm_bewerk_score.h"
#include "correction/shell/frm_bewerk_toets.h"
#include "correction/shell/frm_importeer_toets.h"
#include "correction/shell/frm_mr.h"
#include "correction/shell/session.h"
#include "correction/shell/startup.h"
#include "correction/store/correction_database.h"
#include "platform/core/ini.h"
#include "platform/testsupport/scripted_random.h"
#include "term_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>

namespace e2e {
namespace {

// One question as the teacher enters it in the editor.
struct QuestionEntry {
    QString text;
    bool open = false;
    QList<QPair<QString, bool>> items; // closed: the answers and whether each is correct; open: the model answer
    bool fixedAnswers = false;
    bool withPicture = false;
    QString remark;
    QList<int> warnings; // the editor's questions ("Vraag" messages) she answers with Yes when saving
};

class TeacherTerm : public TermTest {
protected:
    // ================================================================================================ ZV ====

    zv::FrmZV* zvMain() const { return zv::mainWindow(); }
    static QString zvPages() { return common::html::tempFolder(QStringLiteral("Zolvano")); }
    template <class F>
    static QString zvPage(F&& command)
    {
        return newPage(zvPages(), QStringLiteral("ZV"), std::forward<F>(command));
    }
    plat::test::MessageScript& expectZvQuestion(const QString& section, int number, const QString& title)
    {
        return dialogs.expectMessage(common::messageText(section, number))
            .title(title)
            .buttons(plat::Buttons::YesNo)
            .icon(plat::Icon::Question)
            .answer(plat::Answer::Yes);
    }

    // ZV as ./run zv starts it on a machine that never ran it: the welcome, the name of her first bank, the logo
    // that goes after its time.
    void zvStartsOnAFreshMachine()
    {
        zv::FrmZV::setStartOnActivation(false);
        zv::setQuitHandler([this] { ++zvQuits; });
        zv::registerProgramWindows();
        ASSERT_TRUE(zv::Main());
        dialogs.expectMessage(common::messageText("Main", 18, common::MessageFill::named("Zolvano")))
            .title("Zolvano")
            .icon(plat::Icon::None);
        dialogs.expectSaveFile()
            .title("Geef naam voor lege databank")
            .initialFolder(databaseFolder())
            .choose(bankPath());
        zvMain()->runFirstActivation();
        dialogs.verifyAllAnswered();
        ASSERT_EQ(zv::session().DatabasePath, bankPath());
        auto* info = loaded<common::FrmInfo>("frmInfo");
        ASSERT_TRUE(info);
        info->tmrLogo_Timer();
        EXPECT_FALSE(plat::IsFormLoaded("frmInfo"));

        // Her browser, through the options window.
        menu(zvMain(), "menuOpties");
        auto* options = loaded<common::FrmOpties>("frmOpties");
        dialogs.expectOpenFile().title("Kies een internet browserprogramma").choose(browser);
        click(options, "btSelecteerBrowser");
        click(options, "btOK");
        EXPECT_EQ(common::program().BrowserCommand, browser);
    }

    QString databaseFolder() const { return folders.data() + QStringLiteral("/Database"); }
    QString bankPath() const { return databaseFolder() + QStringLiteral("/aardrijkskunde.kwb"); }

    // A subject or a group through its management window and edit window.
    void addCatalogueEntry(const QString& menuItem, const QString& window, const QString& editWindow,
                           const QString& name)
    {
        menu(zvMain(), menuItem);
        auto* list = loaded<plat::Form>(window);
        click(list, "btNieuw");
        auto* edit = loaded<zv::CatalogueEditWindow>(editWindow);
        ASSERT_TRUE(edit);
        type(edit->nameBox(), name);
        click(edit, "btBewaren");
        EXPECT_FALSE(plat::IsFormLoaded(editWindow));
        click(list, "btOK");
        EXPECT_FALSE(plat::IsFormLoaded(window));
    }

    // The picture of the river map: a file in the pictures folder, chosen with "Nieuw", printed at 150 %.
    void addPicture()
    {
        QImage image(120, 80, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QDir().mkpath(folders.data() + QStringLiteral("/plaatjes"));
        picturePath = folders.data() + QStringLiteral("/plaatjes/rivieren.png");
        ASSERT_TRUE(image.save(picturePath, "PNG"));

        menu(zvMain(), "menuBeheerAfbeeldingen");
        auto* pictures = loaded<plat::Form>("frmBeheerAfbeeldingen");
        dialogs.expectOpenFile().title("Nieuwe afbeelding").choose(picturePath);
        click(pictures, "btNieuw");
        EXPECT_EQ(control<QLineEdit>(pictures, "txtNaam")->text(), "rivieren");
        auto* size = control<QScrollBar>(pictures, "scrSize");
        for (int step = 0; step < 50; ++step)
            size->triggerAction(QAbstractSlider::SliderSingleStepSub); // the upper arrow: one percent more
        EXPECT_EQ(control<QLabel>(pictures, "lblSize")->text(), "150");
        click(pictures, "btBewaren");
        click(pictures, "btEinde");
    }

    void enterQuestion(const QuestionEntry& q)
    {
        menu(zvMain(), "menuNieuweVraag");
        auto* editor = loaded<zv::FrmVraag>("frmVraag");
        ASSERT_TRUE(editor);
        type(control<QPlainTextEdit>(editor, "txtVraagTekst"), q.text);
        if (q.open) {
            click(editor, "optVraagOpen");
            type(control<QPlainTextEdit>(editor, "txtOpenAntwoord"), q.items.first().first);
        } else {
            click(editor, "optVraagGesloten");
            zv::AnswerStrip* strip = editor->answerStrip();
            for (int n = 1; n <= q.items.size(); ++n) {
                if (n > 1)
                    click(editor, "btNieuw");
                type(strip->textBox(n), q.items[n - 1].first);
                (q.items[n - 1].second ? strip->goedButton(n) : strip->foutButton(n))->click();
            }
            if (q.fixedAnswers)
                click(editor, "chkAntwoordenVast");
        }

        // The subject, the group with its level, and the picture, through the pickers.
        click(editor, "btSelecteerOnderwerpen");
        auto* subjects = loaded<plat::Form>("frmSelecteerOnderwerpen");
        pick(control<QListWidget>(subjects, "lstOnderwerpen"), "Topografie");
        click(subjects, "btAdd");
        click(subjects, "btOK");
        click(editor, "btSelecteerGroepen");
        auto* groups = loaded<plat::Form>("frmSelecteerGroepen");
        pick(control<QListWidget>(groups, "lstGroepen"), "Klas 2");
        click(groups, "btAdd");
        click(groups, "optGemiddeld");
        click(groups, "btNiveauOK");
        click(groups, "btOK");
        if (q.withPicture) {
            click(editor, "btSelecteerAfbeelding");
            auto* pictures = loaded<plat::Form>("frmSelecteerAfbeeldingen");
            pick(control<QListWidget>(pictures, "lstAfbeeldingen"), "rivieren");
            click(pictures, "btAdd");
            click(pictures, "btOK");
        }
        if (!q.remark.isEmpty())
            type(control<QPlainTextEdit>(editor, "txtOpmerking"), q.remark);

        for (int warning : q.warnings)
            expectZvQuestion("Vraag", warning, "Bewaar vraag");
        click(editor, "btBewaren");
        dialogs.verifyAllAnswered();
        EXPECT_FALSE(plat::IsFormLoaded("frmVraag")) << "saved and closed";
    }

    // Marks the entry with this text in a list of a picker, as a click does.
    static void pick(QListWidget* list, const QString& text)
    {
        ASSERT_TRUE(list);
        list->clearSelection();
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        list->setCurrentItem(found.first(), QItemSelectionModel::Select);
        plat::pumpEvents();
    }

    // "Nieuwe selectie - Handmatig": every question of the bank but the last, under her own name.
    void makeSelectionByHand()
    {
        menu(zvMain(), "menuHandmatig");
        auto* hand = loaded<zv::FrmNieuweSelectieHand>("frmNieuweSelectieHand");
        ASSERT_TRUE(hand);
        choose(control(hand, "cmbBronSelectie"), "Alle vragen");
        ASSERT_EQ(hand->QuestionCount(), 5);
        auto* bar = control<QScrollBar>(hand, "scrVraag");
        bar->setValue(bar->maximum()); // the last question comes into view
        plat::pumpEvents();
        auto* lastTick = qobject_cast<QCheckBox*>(hand->panes()->paneControl(4, "chkGeselecteerd"));
        ASSERT_TRUE(lastTick);
        lastTick->click();
        EXPECT_EQ(hand->CheckedCount(), 4);
        retype(control<QLineEdit>(hand, "txtSelectieNaam"), "Toets H2");
        click(hand, "btMaakSelectie");
        ASSERT_EQ(zv::Selections.size(), 2);
        EXPECT_EQ(zv::Selections.last().Name, "Toets H2");
        EXPECT_EQ(zv::Selections.last().QuestionIDs, zv::Selections.first().QuestionIDs.mid(0, 4));
    }

    // "Nieuw toetsontwerp" from the selection, the first question at its fixed place.
    void designTheTest()
    {
        menu(zvMain(), "menuNieuwToetsOntwerp");
        auto* editor = loaded<zv::FrmToetsOntwerp>("frmToetsOntwerp");
        ASSERT_TRUE(editor);
        choose(control(editor, "cmbBronSelectie"), "Toets H2");
        ASSERT_EQ(editor->rowCount(), 4);
        editor->rowControls(1).chkVast->click();
        type(control<QLineEdit>(editor, "txtToetsNaam"), "Topografie H2");
        type(control<QLineEdit>(editor, "txtTitel"), "Topografie hoofdstuk 2");
        type(control<QPlainTextEdit>(editor, "txtVoorwoord"), "Lees elke vraag goed door.");
        type(control<QPlainTextEdit>(editor, "txtNawoord"), "Einde van de toets.");
        type(control<QLineEdit>(editor, "txtOpmerking"), "Klas 2B, periode 3");
        click(editor, "btBewaren");
        EXPECT_FALSE(plat::IsFormLoaded("frmToetsOntwerp"));
        EXPECT_TRUE(plat::IsFormLoaded("frmToetsOverzicht"));
    }

    // "Beheer toetsprofielen": questions "Vraag 1", "Vraag 2", ..., answers "a.  ", "b.  ", ...
    void makeTheProfile()
    {
        menu(zvMain(), "menuBeheerProfielen");
        auto* profiles = loaded<plat::Form>("frmBeheerToetsProfielen");
        click(profiles, "btNieuw");
        auto* edit = loaded<plat::Form>("frmEditToetsProfiel");
        ASSERT_TRUE(edit);
        plat::ItemList::of(control(edit, "cmbVraagNummering"))->setCurrentRow(2); // 1, 2, 3
        type(control<QLineEdit>(edit, "txtVraagVoorloop"), "Vraag ");
        plat::ItemList::of(control(edit, "cmbItemNummering"))->setCurrentRow(0); // a, b, c
        type(control<QLineEdit>(edit, "txtItemNaloop"), ".  ");
        retype(control<QLineEdit>(edit, "txtProfielNaam"), "Standaard");
        click(edit, "btBewaren");
        EXPECT_FALSE(plat::IsFormLoaded("frmEditToetsProfiel"));
        click(profiles, "btOK");
    }

    // "Maak toets" with "Maak nieuwe versie" twice. The free questions (places 2 to 4) and then the answers of each
    // closed question whose answers may move, place by place, are shuffled by the scripted draws.
    void makeTwoVersions()
    {
        menu(zvMain(), "menuMaakToets");
        versions = loaded<zv::FrmToetsExemplaren>("frmToetsExemplaren");
        ASSERT_TRUE(versions);
        EXPECT_EQ(texts(control(versions, "cmbOntwerpen")), QStringList({"Topografie H2"}));
        EXPECT_EQ(texts(control(versions, "cmbToetsProfielen")), QStringList({"Standaard"}));
        {
            // Places 2, 3, 4 get the questions of places 4, 2, 3; then the capital's answers go 2 3 1 (place 1)
            // and the provinces' answers 4 1 3 2 (place 4); the fixed-order answers and the open question draw
            // nothing.
            plat::test::ScriptedRandomScope random({0.7, 0.8, 0.9, 0.4, 0.7, 0.9, 0.8, 0.9, 0.5, 0.95});
            click(versions, "btNieuweVersie");
        }
        {
            // Places 2, 3, 4 get the questions of places 3, 4, 2; the capital's answers go 3 2 1 (place 1), the
            // provinces' answers 2 3 4 1 (place 2).
            plat::test::ScriptedRandomScope random({0.5, 0.99, 0.7, 0.9, 0.5, 0.99, 0.3, 0.6, 0.85, 0.75});
            click(versions, "btNieuweVersie");
        }
        const QString today = QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"));
        EXPECT_EQ(texts(control(versions, "lstVersies")),
                  QStringList({"Versie 1  (" + today + ")", "Versie 2  (" + today + ")"}));
    }

    // "Afdrukken" with the print dialog answered by `answer`.
    QString print(const std::function<void(zv::FrmPrintSettings&)>& answer)
    {
        zv::FrmPrintSettings::setModalRunner(answer);
        return zvPage([&] { click(versions, "btAfdrukken"); });
    }

    void chooseVersion(int row)
    {
        plat::ItemList::of(control(versions, "lstVersies"))->setCurrentRow(row);
        plat::pumpEvents();
    }

    // ================================================================================================ MR ====

    mr::FrmMR* mrMain() const { return mr::mainWindow(); }
    static QString mrPages() { return common::html::tempFolder(QStringLiteral("Merabel")); }
    template <class F>
    static QString mrPage(F&& command)
    {
        return newPage(mrPages(), QStringLiteral("MR"), std::forward<F>(command));
    }
    plat::test::MessageScript& expectMr(const QString& text, plat::Icon icon, plat::Buttons buttons = plat::Buttons::Ok)
    {
        return dialogs.expectMessage(text).title(QStringLiteral("Merabel")).icon(icon).buttons(buttons);
    }
    QString mrDatabasePath() const { return folders.data() + QStringLiteral("/Data/klas 2b.kwb"); }

    // MR as ./run mr starts it on the same machine, a program of its own: no database yet, so she makes one.
    void mrStartsOnAFreshMachine()
    {
        mr::FrmMR::setStartOnActivation(false);
        mr::setQuitHandler([this] { ++mrQuits; });
        mr::registerProgramWindows();
        ASSERT_TRUE(mr::Main());
        dialogs.expectOpenFile().title("Selecteer Merabel databank").cancel();
        expectMr("Wilt u een lege databank aanmaken?", plat::Icon::Question, plat::Buttons::YesNo)
            .answer(plat::Answer::Yes);
        dialogs.expectSaveFile().title("Geef naam voor lege databank").choose(mrDatabasePath());
        expectMr("De volgende databank is vanaf nu in gebruik:" + kLB + kLB + mrDatabasePath(),
                 plat::Icon::Information);
        mrMain()->runFirstActivation();
        dialogs.verifyAllAnswered();
        ASSERT_EQ(mr::session().DatabasePath, mrDatabasePath());
        auto* info = loaded<common::FrmInfo>("frmInfo");
        ASSERT_TRUE(info);
        info->tmrLogo_Timer();

        menu(mrMain(), "menuOpties");
        auto* options = loaded<plat::Form>("frmOpties");
        dialogs.expectOpenFile().title("Kies een internet browserprogramma").choose(browser);
        click(options, "btSelecteerBrowser");
        click(options, "btOK");
        EXPECT_EQ(common::program().BrowserCommand, browser);
    }

    // MR started again on a later day: the database and the browser of last time, no question asked.
    void mrStartsAgain()
    {
        plat::resetForTests();
        mr::FrmMR::setStartOnActivation(false);
        mr::setQuitHandler([this] { ++mrQuits; });
        mr::registerProgramWindows();
        ASSERT_TRUE(mr::Main());
        mrMain()->runFirstActivation();
        dialogs.verifyAllAnswered();
        EXPECT_EQ(mr::session().DatabasePath, mrDatabasePath());
        EXPECT_EQ(common::program().BrowserCommand, browser);
        if (auto* info = qobject_cast<common::FrmInfo*>(plat::findWindow("frmInfo")))
            info->tmrLogo_Timer();
    }

    // "Groepen/Leerlingen": group 2B with its three pupils (the third without a number).
    void enterTheGroup()
    {
        menu(mrMain(), "menuBeheerGroep");
        auto* groups = loaded<mr::FrmBeheer>("frmBeheer");
        ASSERT_TRUE(groups);
        type(control<QLineEdit>(groups, "txtGroep"), "2B");
        click(groups, "btGroepOK");
        choose(control(groups, "lstGroepen"), "2B");
        const QList<QPair<QString, QString>> pupils{{"Chloë Smit", ""}, {"Anna Bakker", "1"}, {"Bram de Jong", "2"}};
        for (const auto& [name, number] : pupils) {
            type(control<QLineEdit>(groups, "txtLeerling"), name);
            if (!number.isEmpty())
                type(control<QLineEdit>(groups, "txtLeerlingNummer"), number);
            click(groups, "btLeerlingOK");
        }
        EXPECT_EQ(texts(control(groups, "lstLeerlingen")),
                  QStringList({"[1] Anna Bakker", "[2] Bram de Jong", "Chloë Smit"}));
        click(groups, "btSluiten");
    }

    // "Toetsen" > "Importeer": the dialog starts in the folder of ZV's bank; she imports the design.
    void importTheTest()
    {
        menu(mrMain(), "menuBeheerToetsen");
        tests = loaded<mr::FrmBeheerToetsen>("frmBeheerToetsen");
        ASSERT_TRUE(tests);
        const QByteArray bankBefore = plat::test::fileHash(bankPath());
        bool imported = false;
        // The dialog is modal: the test acts on it from inside its loop.
        QTimer::singleShot(0, [&] {
            auto* dialog = loaded<mr::FrmImporteerToets>("frmImporteerToets");
            ASSERT_TRUE(dialog);
            EXPECT_EQ(dialog->folderList()->path(), databaseFolder()) << "where ZV's bank is";
            ASSERT_TRUE(dialog->fileList()->chooseFile("aardrijkskunde.kwb"));
            ASSERT_EQ(texts(control(dialog, "lstToetsen")), QStringList({"Topografie H2"}));
            choose(control(dialog, "lstToetsen"), "Topografie H2");
            click(dialog, "btImporteer");
            imported = true;
        });
        click(tests, "btImporteer");
        ASSERT_TRUE(imported);
        EXPECT_FALSE(plat::IsFormLoaded("frmImporteerToets"));
        EXPECT_EQ(plat::test::fileHash(bankPath()), bankBefore) << "the import only reads ZV's bank";
        // The desktop gives the main window the focus back when the dialog closes (the offscreen one does not).
        mrMain()->activateWindow();
        plat::pumpEvents();
    }

    // The imported test in the answer-key editor: its definition page, then her scoring: two points a correct
    // province and one off a wrong one, four points for the open question, one point bonus.
    void setTheScoring()
    {
        keyEditor = loaded<mr::FrmBewerkToets>("frmBewerkToets");
        ASSERT_TRUE(keyEditor);
        rebuildKeyRows();
        ASSERT_TRUE(keyEditor->isImported());
        ASSERT_EQ(keyEditor->rowCount(), 4);
        const QString definition = mrPage([&] { click(keyEditor, "btPrintDef"); });
        expectGolden(definition, "mr_toetsdefinitie.html");

        retype(keyBox("txtNormGoed", 1), "4");
        retype(keyBox("txtNormGoed", 2), "2");
        retype(keyBox("txtNormFout", 2), "1");
        retype(control<QLineEdit>(keyEditor, "txtBonus"), "1");
        EXPECT_EQ(control<QLabel>(keyEditor, "lblTotaalScore")->text(), "11");
        expectMr("Toets 'Topografie H2' is bewaard.", plat::Icon::Information);
        click(keyEditor, "btBewaren");
        dialogs.verifyAllAnswered();
        EXPECT_FALSE(plat::IsFormLoaded("frmBewerkToets"));
    }
    QLineEdit* keyBox(const char* name, int row)
    {
        return control<QLineEdit>(keyEditor, QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(row));
    }
    // The editor rebuilds its rows on its timer (after opening and after another count is chosen).
    void rebuildKeyRows()
    {
        if (keyEditor->unloadTimer()->isActive())
            keyEditor->tmrUnload_Timer();
        plat::pumpEvents();
    }

    // "Toetsen" > "Nieuwe toets": a test without versions typed in MR itself: two closed questions (one with two
    // correct letters, two points each and one off a wrong one) and an open one of three points, two points bonus.
    void typeATestInMr()
    {
        menu(mrMain(), "menuBeheerToetsen");
        tests = loaded<mr::FrmBeheerToetsen>("frmBeheerToetsen");
        ASSERT_TRUE(tests);
        click(tests, "btNieuw");
        keyEditor = loaded<mr::FrmBewerkToets>("frmBewerkToets");
        ASSERT_TRUE(keyEditor);
        rebuildKeyRows();
        auto* count = control<QComboBox>(keyEditor, "cmbAantalVragen");
        ASSERT_TRUE(count);
        count->setCurrentIndex(count->findText("3"));
        rebuildKeyRows();
        ASSERT_EQ(keyEditor->rowCount(), 3);
        type(control<QLineEdit>(keyEditor, "txtNaam"), "Herhaling H1");
        type(keyBox("txtAntwoord", 0), "b");
        retype(keyBox("txtNormGoed", 0), "1");
        type(keyBox("txtAntwoord", 1), "c a");
        EXPECT_EQ(keyBox("txtAntwoord", 1)->text(), "AC");
        retype(keyBox("txtNormGoed", 1), "2");
        retype(keyBox("txtNormFout", 1), "1");
        click(keyEditor, "optOpen_2");
        retype(keyBox("txtNormGoed", 2), "3");
        retype(control<QLineEdit>(keyEditor, "txtBonus"), "2");
        EXPECT_EQ(control<QLabel>(keyEditor, "lblTotaalScore")->text(), "10");
        expectMr("Toets 'Herhaling H1' is bewaard.", plat::Icon::Information);
        click(keyEditor, "btBewaren");
        dialogs.verifyAllAnswered();
        EXPECT_FALSE(plat::IsFormLoaded("frmBewerkToets"));
        click(tests, "btSluiten");
    }

    // ---- The score-entry window ----

    template <class T = QWidget>
    T* sw(const QString& name)
    {
        return control<T>(scores, name);
    }
    QLineEdit* answerBox(int row) { return sw<QLineEdit>(QStringLiteral("txtAntwoord_%1").arg(row)); }
    QLineEdit* pointsBox(int row) { return sw<QLineEdit>(QStringLiteral("txtScore_%1").arg(row)); }
    QString shown(const QString& label) { return sw<QLabel>(label)->text(); }
    void chooseDate(int day, int month, int year)
    {
        plat::ItemList::of(sw("cmbDag"))->setCurrentRow(day - 1);
        plat::ItemList::of(sw("cmbMaand"))->setCurrentRow(month - 1);
        choose(sw("cmbJaar"), QString::number(year));
    }
    // "Scores" > "Nieuwe score": the administration of the test by the group on the date, fixed with "Leg Vast",
    // the scores' tab shown.
    void newGroupAdministration(const QString& group, const QString& test, int day, int month, int year)
    {
        menu(mrMain(), "menuBeheerScores");
        administrations = loaded<mr::FrmBeheerScores>("frmBeheerScores");
        ASSERT_TRUE(administrations);
        click(administrations, "btNieuw");
        scores = loaded<mr::FrmBewerkScore>("frmBewerkScore");
        ASSERT_TRUE(scores);
        choose(sw("cmbGroepen"), group);
        choose(sw("cmbToetsen"), test);
        chooseDate(day, month, year);
        click(scores, "btLegVast");
        sw<QTabWidget>("tabScore")->setCurrentIndex(1);
        plat::pumpEvents();
    }
    // The next pupil, as PgDn in a box does.
    void nextPupil(QWidget* from) { press(from, Qt::Key_PageDown); }

    // "Afdrukken..." and an item of the menu it shows: returns the page the report wrote.
    QString printReport(const QString& item)
    {
        click(scores, "btAfdrukken");
        QMenu* reports = mrMain()->menuAfdrukken();
        EXPECT_TRUE(reports->isVisible());
        QAction* action = mrMain()->menuAction(item);
        EXPECT_TRUE(action && action->isEnabled()) << item.toStdString();
        QString page;
        if (action && action->isEnabled())
            page = mrPage([&] { action->trigger(); });
        reports->hide();
        plat::pumpEvents();
        return page;
    }

    // Every report of the menu for the group's administration, each compared with its page.
    void printEveryReportOfTheGroup()
    {
        const QList<QPair<QString, QString>> fill{{"versiedatum", todayShort()}};
        const QList<QPair<const char*, const char*>> reports{
            {"menuAfdrukkenScoreCijfers", "mr_resultaten_cijfers.html"},
            {"menuAfdrukkenScoreScores", "mr_resultaten_scores.html"},
            {"menuAfdrukkenScoreCijfersEnScores", "mr_resultaten_scores_en_cijfers.html"},
            {"menuAfdrukkenScoreStrookjes", "mr_scorestrookjes.html"},
            {"menuAfdrukkenWaardering", "mr_cijferberekening.html"},
            {"menuAfdrukkenScoresPerVraag", "mr_scores_per_vraag.html"},
        };
        for (const auto& [item, page] : reports) {
            SCOPED_TRACE(item);
            expectGolden(printReport(item), page, fill);
            // The window shows the pupil it showed before.
            EXPECT_EQ(sw<QComboBox>("cmbLeerlingen2")->currentText(), "[2] Bram de Jong");
            EXPECT_EQ(shown("lblScore"), "8/11");
        }
        // Only a test without versions has the second-correction overview.
        click(scores, "btAfdrukken");
        EXPECT_FALSE(mrMain()->menuAction("menuAfdrukkenTweedeCorrectie")->isEnabled());
        mrMain()->menuAfdrukken()->hide();
    }

    // "Overzicht ..." > "Tweede correctie" (offered for a test without versions) and "Scores per vraag".
    void printTheOverviewsOfATestWithoutVersions(const QString& secondCorrection, const QString& perQuestion)
    {
        expectGolden(printReport("menuAfdrukkenTweedeCorrectie"), secondCorrection);
        expectGolden(printReport("menuAfdrukkenScoresPerVraag"), perQuestion);
    }

    const QString browser = QStringLiteral("/usr/bin/true");
    QString picturePath;
    int zvQuits = 0;
    int mrQuits = 0;
    zv::FrmToetsExemplaren* versions = nullptr;
    mr::FrmBeheerToetsen* tests = nullptr;
    mr::FrmBewerkToets* keyEditor = nullptr;
    mr::FrmBeheerScores* administrations = nullptr;
    mr::FrmBewerkScore* scores = nullptr;
};

TEST_F(TeacherTerm, ATestMadeInZvIsPrintedImportedIntoMrScoredAndReported)
{
    // ---- ZV: the bank, the test, its versions and pages ----
    ASSERT_NO_FATAL_FAILURE(zvStartsOnAFreshMachine());
    ASSERT_NO_FATAL_FAILURE(
        addCatalogueEntry("menuBeheerOnderwerpen", "frmBeheerOnderwerpen", "frmEditOnderwerp", "Topografie"));
    ASSERT_NO_FATAL_FAILURE(addCatalogueEntry("menuBeheerGroepen", "frmBeheerGroepen", "frmEditGroep", "Klas 2"));
    ASSERT_NO_FATAL_FAILURE(addPicture());

    const QList<QuestionEntry> questions{
        {"Wat is de hoofdstad van Nederland?",
         false,
         {{"Rotterdam", false}, {"Amsterdam", true}, {"Den Haag", false}},
         false,
         false,
         {},
         {6}},
        {"Welke rivier stroomt langs Arnhem?\n(Kijk op de kaart.)",
         true,
         {{"De Rijn", true}},
         false,
         true,
         "Kaart uit de atlas, blz. 12.",
         {}},
        {"Welke provincies grenzen aan Duitsland?",
         false,
         {{"Gelderland", true}, {"Zeeland", false}, {"Limburg", true}, {"Flevoland", false}},
         false,
         false,
         "Twee antwoorden zijn goed; Limburg grenst ook aan België.",
         {5}},
        {"Hoeveel provincies heeft Nederland (één getal)?",
         false,
         {{"10", false}, {"12", true}, {"14", false}},
         true,
         false,
         "Sinds 1986.",
         {}},
        {"Noem de langste rivier van Europa.", true, {{"De Wolga", true}}, false, false, "Voor de volgende toets.", {}},
    };
    for (const QuestionEntry& q : questions) {
        SCOPED_TRACE(q.text.toStdString());
        ASSERT_NO_FATAL_FAILURE(enterQuestion(q));
    }
    ASSERT_EQ(zv::Selections.first().Count, 5);

    ASSERT_NO_FATAL_FAILURE(makeSelectionByHand());
    ASSERT_NO_FATAL_FAILURE(designTheTest());
    ASSERT_NO_FATAL_FAILURE(makeTheProfile());
    ASSERT_NO_FATAL_FAILURE(makeTwoVersions());

    // Version 1: its preview, the test to print, and its answer sheet with question texts, remarks and pictures.
    chooseVersion(0);
    expectGolden(zvPage([&] { click(versions, "btVoorbeeld"); }), "zv_toets_versie1_voorbeeld.html");
    expectGolden(print([](zv::FrmPrintSettings& d) {
                     // The first print dialog of the run: the test, its answer-sheet options ticked and waiting.
                     EXPECT_TRUE(d.optToets->isChecked());
                     for (QCheckBox* option : {d.chkVraagTekst, d.chkAfbeeldingen, d.chkOpmerking})
                         EXPECT_TRUE(option->isChecked() && !option->isEnabled()) << option->objectName().toStdString();
                     d.btOK->click();
                 }),
                 "zv_toets_versie1.html");
    EXPECT_EQ(bytes(zvPages() + "/rivieren.png"), bytes(picturePath)) << "the picture lies beside the page";
    expectGolden(print([](zv::FrmPrintSettings& d) {
                     d.optAntwoordBlad->click();
                     d.btOK->click();
                 }),
                 "zv_antwoordblad_versie1.html");

    // A print she cancels writes nothing.
    const QSet<QString> pagesBefore = pageFiles(zvPages(), "ZV");
    zv::FrmPrintSettings::setModalRunner([](zv::FrmPrintSettings& d) { d.btAnnuleren->click(); });
    click(versions, "btAfdrukken");
    EXPECT_EQ(pageFiles(zvPages(), "ZV"), pagesBefore);

    // Version 2: saved as HTML beside its picture, and its answer sheet (the dialog remembers the last choice
    // confirmed).
    chooseVersion(1);
    const QString saved = folders.data() + "/HTML/TopografieH2/Versie 2.html";
    dialogs.expectMessage(common::messageText("Toets", 1, common::MessageFill::file(saved)))
        .title("Zolvano")
        .icon(plat::Icon::None);
    click(versions, "btBewaren");
    dialogs.verifyAllAnswered();
    expectGolden(saved, "zv_toets_versie2_bewaard.html");
    EXPECT_EQ(bytes(folders.data() + "/HTML/TopografieH2/rivieren.png"), bytes(picturePath));
    expectGolden(print([](zv::FrmPrintSettings& d) {
                     EXPECT_TRUE(d.optAntwoordBlad->isChecked());
                     d.btOK->click();
                 }),
                 "zv_antwoordblad_versie2.html");

    // She ends ZV: the bank is remembered for next time, the temporary pages are gone.
    menu(zvMain(), "menuEinde");
    ASSERT_EQ(zvQuits, 1);
    EXPECT_EQ(plat::readProfileString(folders.config() + "/zv.ini", "Data", "DB"), bankPath());
    EXPECT_TRUE(pageFiles(zvPages(), "ZV").isEmpty());

    // ---- MR, a program of its own: the group, the import, the scoring ----
    plat::resetForTests();
    ASSERT_NO_FATAL_FAILURE(mrStartsOnAFreshMachine());
    ASSERT_NO_FATAL_FAILURE(enterTheGroup());
    ASSERT_NO_FATAL_FAILURE(importTheTest());
    ASSERT_NO_FATAL_FAILURE(setTheScoring());
    click(tests, "btSluiten");

    // "Scores" > "Nieuwe score": the group's administration on 14 March 2025.
    ASSERT_NO_FATAL_FAILURE(newGroupAdministration("2B", "Topografie H2", 14, 3, 2025));
    const QString version1 = "Versie 1  (" + todayShort() + ")";
    const QString version2 = "Versie 2  (" + todayShort() + ")";
    ASSERT_EQ(texts(sw("cmbVersies")), QStringList({version1, version2}));
    ASSERT_EQ(sw<QComboBox>("cmbLeerlingen2")->currentText(), "[1] Anna Bakker");

    // Anna made version 1: the capital, the provinces' number, the open question, the provinces.
    type(answerBox(0), "a");
    type(answerBox(1), "c");
    type(pointsBox(2), "3");
    type(answerBox(3), "cb");
    EXPECT_EQ(answerBox(3)->text(), "BC");
    EXPECT_EQ(shown("lblScore"), "9/11");
    EXPECT_EQ(shown("lblCijfer"), "8,4");
    // Bram made version 2: the capital, the provinces, the provinces' number, the open question.
    nextPupil(answerBox(3));
    ASSERT_EQ(sw<QComboBox>("cmbLeerlingen2")->currentText(), "[2] Bram de Jong");
    choose(sw("cmbVersies"), version2);
    type(answerBox(0), "b");
    type(answerBox(1), "bc");
    type(answerBox(2), "b");
    type(pointsBox(3), "4");
    EXPECT_EQ(pointsBox(1)->text(), "1") << "two points for B, one off for C";
    EXPECT_EQ(shown("lblScore"), "8/11");
    // Chloë made version 1 and left the capital open.
    nextPupil(pointsBox(3));
    ASSERT_EQ(sw<QComboBox>("cmbLeerlingen2")->currentText(), "Chloë Smit");
    type(answerBox(1), "b");
    type(pointsBox(2), "1");
    type(answerBox(3), "d");
    EXPECT_EQ(pointsBox(3)->text(), "0") << "one off, held at nothing";
    EXPECT_EQ(shown("lblScore"), "3/11");
    EXPECT_EQ(shown("lblCijfer"), "3,5");
    press(answerBox(3), Qt::Key_PageUp);
    ASSERT_EQ(sw<QComboBox>("cmbLeerlingen2")->currentText(), "[2] Bram de Jong");

    expectMr("De score is bewaard.", plat::Icon::Information);
    click(scores, "btBewaren");
    dialogs.verifyAllAnswered();

    // ---- The reports, from the window as she typed it, and again from the stored administration ----
    ASSERT_NO_FATAL_FAILURE(printEveryReportOfTheGroup());
    click(scores, "btAnnuleren");
    EXPECT_FALSE(plat::IsFormLoaded("frmBewerkScore"));
    ASSERT_EQ(texts(control(administrations, "lstToetsingen")), QStringList({"Topografie H2 (2B, 14-3-25)"}));
    choose(control(administrations, "lstToetsingen"), "Topografie H2 (2B, 14-3-25)");
    click(administrations, "btBewerk");
    scores = loaded<mr::FrmBewerkScore>("frmBewerkScore");
    ASSERT_TRUE(scores);
    choose(sw("cmbLeerlingen2"), "[2] Bram de Jong");
    ASSERT_NO_FATAL_FAILURE(printEveryReportOfTheGroup());

    // Her own grading: a 1 up to 2 points, a 10 from 10 points. The grade pages follow the boxes before they are
    // saved, and the stored administration keeps them.
    sw<QTabWidget>("tabScore")->setCurrentIndex(2);
    plat::pumpEvents();
    retype(sw<QLineEdit>("txtLaagsteScore"), "2");
    retype(sw<QLineEdit>("txtHoogsteScore"), "10");
    const QList<QPair<const char*, const char*>> ownGrading{
        {"menuAfdrukkenWaardering", "mr_cijferberekening_eigen_normering.html"},
        {"menuAfdrukkenScoreCijfers", "mr_resultaten_cijfers_eigen_normering.html"},
    };
    for (const auto& [item, page] : ownGrading)
        expectGolden(printReport(item), page);
    EXPECT_EQ(shown("lblCijfer"), "7,8");
    expectMr("De score is bewaard.", plat::Icon::Information);
    click(scores, "btBewaren");
    dialogs.verifyAllAnswered();
    click(scores, "btAnnuleren");
    choose(control(administrations, "lstToetsingen"), "Topografie H2 (2B, 14-3-25)");
    click(administrations, "btBewerk");
    scores = loaded<mr::FrmBewerkScore>("frmBewerkScore");
    ASSERT_TRUE(scores);
    EXPECT_EQ(sw<QLineEdit>("txtLaagsteScore")->text(), "2");
    EXPECT_EQ(sw<QLineEdit>("txtHoogsteScore")->text(), "10");
    for (const auto& [item, page] : ownGrading)
        expectGolden(printReport(item), page);
    click(scores, "btAnnuleren");
    click(administrations, "btSluiten");

    // She ends MR.
    menu(mrMain(), "menuEinde");
    EXPECT_EQ(mrQuits, 1);
    EXPECT_TRUE(pageFiles(mrPages(), "MR").isEmpty());
}

TEST_F(TeacherTerm, ATestTypedInMrGetsTheSecondCorrectionOverviewAndTheCalculatorItsTable)
{
    ASSERT_NO_FATAL_FAILURE(mrStartsOnAFreshMachine());
    ASSERT_NO_FATAL_FAILURE(enterTheGroup());
    ASSERT_NO_FATAL_FAILURE(typeATestInMr());

    // The group's administration on 21 March 2025.
    ASSERT_NO_FATAL_FAILURE(newGroupAdministration("2B", "Herhaling H1", 21, 3, 2025));
    ASSERT_EQ(texts(sw("cmbVersies")), QStringList({"<geen versies>"}));
    ASSERT_EQ(sw<QComboBox>("cmbLeerlingen2")->currentText(), "[1] Anna Bakker");
    type(answerBox(0), "b");
    type(answerBox(1), "ac");
    type(pointsBox(2), "2");
    EXPECT_EQ(shown("lblScore"), "9/10");
    nextPupil(pointsBox(2));
    ASSERT_EQ(sw<QComboBox>("cmbLeerlingen2")->currentText(), "[2] Bram de Jong");
    type(answerBox(0), "a");
    type(answerBox(1), "abc");
    type(pointsBox(2), "3");
    EXPECT_EQ(pointsBox(1)->text(), "3") << "two correct letters and one wrong";
    EXPECT_EQ(shown("lblScore"), "8/10");
    nextPupil(pointsBox(2));
    ASSERT_EQ(sw<QComboBox>("cmbLeerlingen2")->currentText(), "Chloë Smit");
    type(answerBox(1), "b");
    type(pointsBox(2), "1");
    EXPECT_EQ(shown("lblScore"), "3/10");
    expectMr("De score is bewaard.", plat::Icon::Information);
    click(scores, "btBewaren");
    dialogs.verifyAllAnswered();
    ASSERT_NO_FATAL_FAILURE(
        printTheOverviewsOfATestWithoutVersions("mr_tweede_correctie.html", "mr_scores_per_vraag_zonder_versies.html"));
    EXPECT_EQ(sw<QComboBox>("cmbLeerlingen2")->currentText(), "Chloë Smit") << "the pupil shown before";
    click(scores, "btAnnuleren");

    // Bram makes the test again a week later on his own: an individual administration.
    click(administrations, "btNieuw");
    scores = loaded<mr::FrmBewerkScore>("frmBewerkScore");
    ASSERT_TRUE(scores);
    click(scores, "optIndividueel");
    choose(sw("cmbLeerlingen"), "[2] Bram de Jong  (2B)");
    choose(sw("cmbToetsen"), "Herhaling H1");
    chooseDate(28, 3, 2025);
    click(scores, "btLegVast");
    sw<QTabWidget>("tabScore")->setCurrentIndex(1);
    plat::pumpEvents();
    ASSERT_EQ(texts(sw("cmbLeerlingen2")), QStringList({"[2] Bram de Jong  (2B)"}));
    type(answerBox(0), "b");
    type(answerBox(1), "ca");
    type(pointsBox(2), "2");
    EXPECT_EQ(shown("lblScore"), "9/10");
    EXPECT_EQ(shown("lblCijfer"), "9,1");
    expectMr("De score is bewaard.", plat::Icon::Information);
    click(scores, "btBewaren");
    dialogs.verifyAllAnswered();
    expectGolden(printReport("menuAfdrukkenScoreCijfersEnScores"), "mr_resultaten_individueel.html");
    expectGolden(printReport("menuAfdrukkenScoreStrookjes"), "mr_scorestrookje_individueel.html");
    expectGolden(printReport("menuAfdrukkenTweedeCorrectie"), "mr_tweede_correctie_individueel.html");
    click(scores, "btAnnuleren");
    EXPECT_EQ(texts(control(administrations, "lstToetsingen")),
              QStringList({"Herhaling H1 (2B, 21-3-25)", "Herhaling H1 (Bram de Jong, 28-3-25)"}));
    click(administrations, "btSluiten");

    // "Extra" > "Cijfers berekenen": a test of 12 points graded leniently (full marks at 8), strictly (nothing
    // below 5) and halfway.
    menu(mrMain(), "menuBerekenCijfers");
    auto* calculator = loaded<plat::Form>("frmBerekenCijfers");
    ASSERT_TRUE(calculator);
    type(control<QLineEdit>(calculator, "txtNaam"), "Proefwerk");
    retype(control<QLineEdit>(calculator, "txtMaxScore"), "12");
    EXPECT_EQ(control<QLineEdit>(calculator, "txtHoogsteScoreA")->text(), "12");
    EXPECT_EQ(control<QLineEdit>(calculator, "txtHoogsteScoreC")->text(), "12");
    retype(control<QLineEdit>(calculator, "txtHoogsteScoreA"), "8");
    retype(control<QLineEdit>(calculator, "txtLaagsteScoreC"), "4");
    expectGolden(mrPage([&] { click(calculator, "btAfdrukken"); }), "mr_cijfertabel.html");
    click(calculator, "btAnnuleren");
    EXPECT_FALSE(plat::IsFormLoaded("frmBerekenCijfers"));

    menu(mrMain(), "menuEinde");
    EXPECT_EQ(mrQuits, 1);
    EXPECT_TRUE(pageFiles(mrPages(), "MR").isEmpty());

    // A week later she prints Bram's make-up again: the same pages from what MR stored.
    ASSERT_NO_FATAL_FAILURE(mrStartsAgain());
    menu(mrMain(), "menuBeheerScores");
    administrations = loaded<mr::FrmBeheerScores>("frmBeheerScores");
    ASSERT_TRUE(administrations);
    choose(control(administrations, "lstToetsingen"), "Herhaling H1 (Bram de Jong, 28-3-25)");
    click(administrations, "btBewerk");
    scores = loaded<mr::FrmBewerkScore>("frmBewerkScore");
    ASSERT_TRUE(scores);
    expectGolden(printReport("menuAfdrukkenScoreCijfersEnScores"), "mr_resultaten_individueel.html");
    expectGolden(printReport("menuAfdrukkenScoreStrookjes"), "mr_scorestrookje_individueel.html");
    expectGolden(printReport("menuAfdrukkenTweedeCorrectie"), "mr_tweede_correctie_individueel.html");
    click(scores, "btAnnuleren");
    click(administrations, "btSluiten");
    menu(mrMain(), "menuEinde");
    EXPECT_EQ(mrQuits, 2);
}

} // namespace
} // namespace e2e
