// The test design editor driven through its controls: rows from a selection, selecting and moving rows, the
// scroll bar, tooltips, saving a new and an edited design, the preview, and its long handlers.
#include "composer/exam/frm_toets_ontwerp.h"
#include "composer/exam/frm_toets_overzicht.h"
#include "exam_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

namespace {

using zv::FrmToetsOntwerp;

// Fixture for the editor tests. Its helpers reach the form only through named child controls and
// the row accessors, so they can turn button states and label columns into plain strings for the
// expectations to compare.
class OntwerpTest : public examtest::ExamTest {
protected:
    FrmToetsOntwerp* editor() { return show<FrmToetsOntwerp>(); }

    static plat::ItemList* source(FrmToetsOntwerp* w)
    {
        // Wraps the source combo box in the platform item list, so tests can search it by item
        // data and set its current row.
        return plat::ItemList::of(w->findChild<QComboBox*>("cmbBronSelectie"));
    }

    // Chooses the selection at this position of Selections as the source.
    static void chooseSource(FrmToetsOntwerp* w, int index)
    {
        plat::ItemList* list = source(w);
        // Each item carries its position in Selections as data, so findData gives -1 for a
        // selection that is not listed. The assertion leaves the helper before setCurrentRow could
        // receive -1.
        ASSERT_GE(list->findData(index), 0);
        // Changing the current row is what the editor reacts to. The tests check the rebuilt rows
        // right after this call returns.
        list->setCurrentRow(list->findData(index));
    }

    // A selection of n questions (every third one open) and its position.
    int questions(int n, const QString& name = "Selectie")
    {
        QList<qint32> ids;
        // With n = 5 the ids come from closed, closed, open, closed, closed, which is why the
        // first test expects Open only in row 3.
        for (int i = 1; i <= n; ++i)
            ids.append(i % 3 == 0 ? open(QString("vraag %1").arg(i)) : closed(QString("vraag %1").arg(i)));
        // Returns the position that selection reports, the value chooseSource and Selections
        // indexing expect.
        return selection(name, ids);
    }

    static QPushButton* button(FrmToetsOntwerp* w, const char* name) { return child<QPushButton>(w, name); }
    static QLineEdit* box(FrmToetsOntwerp* w, const char* name) { return child<QLineEdit>(w, name); }

    // Which of btUp, btDragUp, btDragDown, btDown are enabled, as "1001".
    static QString moves(FrmToetsOntwerp* w)
    {
        QString s;
        // The order of the names fixes the string positions: "0001", for example, means only
        // btDown is enabled.
        for (const char* name : {"btUp", "btDragUp", "btDragDown", "btDown"})
            s += button(w, name)->isEnabled() ? '1' : '0';
        return s;
    }

    // Takes a pointer to a label member of RowControls so one helper reads any label column. A row
    // with no controls, because it is scrolled out of view, gives "?" instead of dereferencing a
    // null label.
    static QStringList column(FrmToetsOntwerp* w, QLabel* FrmToetsOntwerp::RowControls::*label)
    {
        QStringList out;
        // Rows are numbered from 1 to rowCount, matching the 1-based row arguments of every editor
        // accessor used here.
        for (int row = 1; row <= w->rowCount(); ++row) {
            const FrmToetsOntwerp::RowControls c = w->rowControls(row);
            out << (c.*label ? (c.*label)->text() : QString("?"));
        }
        return out;
    }

    static void clickRow(FrmToetsOntwerp* w, int row)
    {
        // Only rows in view have a picVraag, so the assertion turns a click on a missing row into
        // a failure instead of a null dereference.
        QWidget* pic = w->rowControls(row).picVraag;
        ASSERT_NE(pic, nullptr) << "row " << row << " not in view";
        // A left press at local point (2, 2), with its global position mapped from the widget, is
        // delivered by sendEvent synchronously. The current row has therefore changed by the time
        // the helper returns.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), pic->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pic, &press);
    }

    static bool highlighted(FrmToetsOntwerp* w, int row)
    {
        // A row counts as highlighted only when both its picture and its mark box have the cyan
        // window colour (0, 255, 255). A row out of view has no picture and never counts.
        QWidget* pic = w->rowControls(row).picVraag;
        return pic && pic->palette().color(QPalette::Window) == QColor(0, 255, 255) &&
               w->rowControls(row).chkVast->palette().color(QPalette::Window) == QColor(0, 255, 255);
    }
};

// A new editor starts with no rows and only Sluiten usable. Choosing a source fills the rows, and
// Bewaren then waits for both a name and a title.
TEST_F(OntwerpTest, OpensEmptyAndBuildsRowsFromTheChosenSelection)
{
    const int five = questions(5, "Vijf vragen");
    selection("Leeg", {});
    FrmToetsOntwerp* w = editor();
    EXPECT_EQ(w->caption(), "Nieuwe toets - Inhoud");
    EXPECT_EQ(texts(source(w)), QStringList({"Alle vragen", "Leeg", "Vijf vragen"}));
    EXPECT_EQ(QApplication::focusWidget(), w->findChild<QComboBox*>("cmbBronSelectie"));
    EXPECT_EQ(w->rowCount(), 0);
    EXPECT_FALSE(button(w, "btVoorbeeld")->isEnabled());
    EXPECT_FALSE(button(w, "btBewaren")->isEnabled());
    EXPECT_TRUE(button(w, "btSluiten")->isEnabled());
    EXPECT_EQ(moves(w), "0000");

    // A selection without questions is passed over.
    chooseSource(w, int(zv::Selections.size() - 1));
    // Leeg was created last, so Selections.size() - 1 is its position, and choosing it leaves the
    // row count at zero.
    EXPECT_EQ(w->rowCount(), 0);

    chooseSource(w, five);
    ASSERT_EQ(w->rowCount(), 5);
    // Before any move the question number and source number columns agree. Each label text ends in
    // a space.
    EXPECT_EQ(column(w, &FrmToetsOntwerp::RowControls::lblVraagNr), QStringList({"1 ", "2 ", "3 ", "4 ", "5 "}));
    EXPECT_EQ(column(w, &FrmToetsOntwerp::RowControls::lblNr), QStringList({"1 ", "2 ", "3 ", "4 ", "5 "}));
    EXPECT_EQ(column(w, &FrmToetsOntwerp::RowControls::lblOpenGesloten),
              QStringList({"Gesloten", "Gesloten", "Open", "Gesloten", "Gesloten"}));
    // Row controls can also be found by object name, with the row number in parentheses, here
    // chkVast(4).
    EXPECT_EQ(w->findChild<QCheckBox*>("chkVast(4)"), w->rowControls(4).chkVast);
    for (int row = 1; row <= 5; ++row) {
        EXPECT_EQ(w->rowQuestionID(row), zv::Selections[five].QuestionIDs[row - 1]);
        EXPECT_FALSE(w->rowControls(row).chkVast->isChecked());
    }
    // Filling the rows selects row 1, so the only possible move is selecting the next row down:
    // "0001".
    EXPECT_EQ(w->currentRow(), 1);
    EXPECT_TRUE(highlighted(w, 1));
    EXPECT_FALSE(highlighted(w, 2));
    EXPECT_EQ(moves(w), "0001");
    EXPECT_TRUE(button(w, "btVoorbeeld")->isEnabled());
    EXPECT_FALSE(button(w, "btBewaren")->isEnabled()); // no name and title yet

    box(w, "txtToetsNaam")->setText("Proefwerk");
    EXPECT_FALSE(button(w, "btBewaren")->isEnabled());
    box(w, "txtTitel")->setText("Hoofdstuk 2");
    EXPECT_TRUE(button(w, "btBewaren")->isEnabled());
    box(w, "txtTitel")->clear();
    EXPECT_FALSE(button(w, "btBewaren")->isEnabled());
    box(w, "txtTitel")->setText("Hoofdstuk 2");
    box(w, "txtToetsNaam")->clear();
    EXPECT_FALSE(button(w, "btBewaren")->isEnabled());
    // The name box accepts at most 20 characters and the title box 255.
    EXPECT_EQ(box(w, "txtToetsNaam")->maxLength(), 20);
    EXPECT_EQ(box(w, "txtTitel")->maxLength(), 255);
}

// Moving needs the mark (chkVast). Source number, type label, mark, question id and tooltip travel
// with the question, while the question number column stays 1 to n.
TEST_F(OntwerpTest, OnlyAMarkedRowMovesAndItsMarkAndSourceNumberTravel)
{
    const int five = questions(5);
    FrmToetsOntwerp* w = editor();
    chooseSource(w, five);
    const QList<qint32> ids = zv::Selections[five].QuestionIDs;

    clickRow(w, 3);
    EXPECT_EQ(w->currentRow(), 3);
    EXPECT_TRUE(highlighted(w, 3));
    EXPECT_FALSE(highlighted(w, 1));
    EXPECT_EQ(moves(w), "1001"); // not marked: it cannot be moved

    // Ticking the mark selects the row and allows the moves its place allows.
    clickRow(w, 1);
    // Row 1 is selected first, so it is the click on row 3's mark that makes row 3 current again.
    w->rowControls(3).chkVast->click();
    EXPECT_EQ(w->currentRow(), 3);
    EXPECT_EQ(moves(w), "1111");

    // btDragUp swaps rows 3 and 2: lblNr becomes 1 3 2 4 5 while lblVraagNr keeps 1 to 5.
    button(w, "btDragUp")->click();
    EXPECT_EQ(w->currentRow(), 2);
    EXPECT_EQ(column(w, &FrmToetsOntwerp::RowControls::lblVraagNr), QStringList({"1 ", "2 ", "3 ", "4 ", "5 "}));
    EXPECT_EQ(column(w, &FrmToetsOntwerp::RowControls::lblNr), QStringList({"1 ", "3 ", "2 ", "4 ", "5 "}));
    EXPECT_EQ(column(w, &FrmToetsOntwerp::RowControls::lblOpenGesloten),
              QStringList({"Gesloten", "Open", "Gesloten", "Gesloten", "Gesloten"}));
    EXPECT_TRUE(w->rowControls(2).chkVast->isChecked());
    EXPECT_FALSE(w->rowControls(3).chkVast->isChecked());
    // ids[2] is the question that was in row 3 and is now found in row 2.
    EXPECT_EQ(w->rowQuestionID(2), ids[2]);
    EXPECT_EQ(w->rowQuestionID(3), ids[1]);
    // The tooltip follows the question, so row 2 now shows the text of vraag 3.
    EXPECT_EQ(w->rowControls(2).lblNr->toolTip(), "vraag 3");

    // Up to row 1, where nothing goes further up; then all the way down to row 5.
    button(w, "btDragUp")->click();
    EXPECT_EQ(w->currentRow(), 1);
    EXPECT_EQ(moves(w), "0011");
    for (int i = 0; i < 4; ++i)
        button(w, "btDragDown")->click();
    // Four moves down from row 1 bring the marked question, source number 3, to the end: 1 2 4 5
    // 3. In the last row only the upward buttons remain.
    EXPECT_EQ(w->currentRow(), 5);
    EXPECT_EQ(moves(w), "1100");
    EXPECT_EQ(column(w, &FrmToetsOntwerp::RowControls::lblNr), QStringList({"1 ", "2 ", "4 ", "5 ", "3 "}));

    // Selecting up and down moves nothing.
    button(w, "btUp")->click();
    // btUp makes row 4 current; that row holds an unmarked question, hence "1001".
    EXPECT_EQ(w->currentRow(), 4);
    EXPECT_EQ(moves(w), "1001");
    button(w, "btDown")->click();
    EXPECT_EQ(w->currentRow(), 5);
    EXPECT_EQ(column(w, &FrmToetsOntwerp::RowControls::lblNr), QStringList({"1 ", "2 ", "4 ", "5 ", "3 "}));
}

// Up to eight rows fit the box without the bar. From nine rows the bar appears, with values
// starting at 1 and stepping by the 24-pixel row height.
TEST_F(OntwerpTest, ScrollBarAppearsForNineRowsSnapsToRowsAndFollowsTheCurrentRow)
{
    const int eight = questions(8, "Acht");
    // The nine-question selection reuses the eight ids and adds one closed question. The
    // twenty-question one adds eleven more.
    const int nine = selection("Negen", zv::Selections[eight].QuestionIDs + QList<qint32>{closed("negen")});
    QList<qint32> twenty = zv::Selections[nine].QuestionIDs;
    for (int i = 10; i <= 20; ++i)
        twenty.append(closed(QString("vraag %1").arg(i)));
    const int many = selection("Twintig", twenty);
    FrmToetsOntwerp* w = editor();
    auto* bar = child<QScrollBar>(w, "scrVraag");
    auto* strip = child<QWidget>(w, "picVragen");

    chooseSource(w, eight);
    EXPECT_FALSE(bar->isVisible());
    // Without the bar its maximum stays 1, and the strip is 8 × 24 + 1 = 193 pixels high.
    EXPECT_EQ(bar->maximum(), 1);
    EXPECT_EQ(strip->height(), 8 * 24 + 1);

    chooseSource(w, nine);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->minimum(), 1);
    // For nine rows the bar can scroll one row beyond the start: 1 + 24 = 25.
    EXPECT_EQ(bar->maximum(), 25);
    EXPECT_EQ(bar->singleStep(), 24);
    EXPECT_EQ(bar->pageStep(), 24);

    chooseSource(w, many);
    // Twenty rows leave 20 - 8 = 12 rows hidden, so the maximum is 12 × 24 + 1 = 289 and the strip
    // is 20 × 24 + 1 = 481 pixels high.
    EXPECT_EQ(bar->maximum(), 12 * 24 + 1);
    EXPECT_EQ(strip->height(), 20 * 24 + 1);
    // At the top the strip sits at -1, the negative of the bar value 1.
    EXPECT_EQ(strip->y(), -1);
    bar->setValue(30); // snapped to the row boundary 25
    // By the snapping rule shown below, (30 + 12) div 24 × 24 + 1 = 25. The strip follows to the
    // negative of that value.
    EXPECT_EQ(bar->value(), 25);
    EXPECT_EQ(strip->y(), -25);
    bar->setValue(40); // to 49
    // (40 + 12) div 24 = 2, so the value becomes 2 × 24 + 1 = 49.
    EXPECT_EQ(bar->value(), 49);
    EXPECT_EQ(strip->y(), -49);
    // Rows 3 to 11 meet the box of 195 pixels: only they have controls.
    EXPECT_EQ(w->rowControls(2).picVraag, nullptr);
    ASSERT_NE(w->rowControls(3).lblVraagNr, nullptr);
    EXPECT_EQ(w->rowControls(3).lblVraagNr->text(), "3 ");
    EXPECT_EQ(w->rowControls(3).picVraag->objectName(), "picVraag(3)");
    EXPECT_NE(w->rowControls(11).picVraag, nullptr);
    EXPECT_EQ(w->rowControls(12).picVraag, nullptr);

    // While the box is dragged the strip follows without snapping.
    bar->setSliderDown(true);
    bar->setValue(60);
    EXPECT_EQ(strip->y(), -60);
    // Releasing the slider applies the snap by itself, without another setValue.
    bar->setSliderDown(false);
    EXPECT_EQ(bar->value(), 73); // released: snapped, (60 + 12) div 24 * 24 + 1
    EXPECT_EQ(strip->y(), -73);

    // Selecting down keeps the current row among the eight in view.
    bar->setValue(1);
    clickRow(w, 1);
    for (int i = 0; i < 9; ++i)
        button(w, "btDown")->click();
    EXPECT_EQ(w->currentRow(), 10);
    // Row 10 is kept as the last of the eight visible rows: (10 - 8) × 24 + 1 = 49.
    EXPECT_EQ(bar->value(), (10 - 8) * 24 + 1);
    EXPECT_TRUE(highlighted(w, 10));
    for (int i = 0; i < 9; ++i)
        button(w, "btUp")->click();
    EXPECT_EQ(w->currentRow(), 1);
    // Going back up to row 1 scrolls to the top again, value 1.
    EXPECT_EQ(bar->value(), 1);

    // A shorter source again: back to the top, no bar.
    bar->setValue(bar->maximum());
    chooseSource(w, eight);
    EXPECT_EQ(strip->y(), -1);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_NE(w->rowControls(8).picVraag, nullptr);
}

// Every control of a row carries the question text as its tooltip. Texts of exactly 100 characters
// stay whole; longer ones are cut to 100 characters and get " ..." appended.
TEST_F(OntwerpTest, RowToolTipsHoldTheQuestionTextCutAtAHundredCharacters)
{
    const QString exact(100, 'x');
    const QString longer = QString(100, 'y') + QString(50, 'z');
    const int s = selection("Teksten", {closed(exact), closed(longer), open("kort")});
    FrmToetsOntwerp* w = editor();
    chooseSource(w, s);
    // Exactly 100 characters means no cut and no suffix.
    EXPECT_EQ(w->rowToolTip(1), exact);
    EXPECT_EQ(w->rowToolTip(2), QString(100, 'y') + " ...");
    const FrmToetsOntwerp::RowControls c = w->rowControls(2);
    // The casts make the initializer list one of QWidget pointers, so all five controls of row 2,
    // of different types, are checked in one loop.
    for (QWidget* control : {c.picVraag, static_cast<QWidget*>(c.lblVraagNr), static_cast<QWidget*>(c.lblNr),
                             static_cast<QWidget*>(c.lblOpenGesloten), static_cast<QWidget*>(c.chkVast)})
        EXPECT_EQ(control->toolTip(), QString(100, 'y') + " ...");
    // A short text is unchanged, here on an open question.
    EXPECT_EQ(w->rowControls(3).chkVast->toolTip(), "kort");
}

// Saving stores the design with each row's position and mark, closes the editor and shows the
// design list.
TEST_F(OntwerpTest, SavingANewDesignStoresPositionsAndMarksAndShowsTheDesignList)
{
    const int s = selection("Drie", {closed("een"), open("twee"), closed("drie")});
    FrmToetsOntwerp* w = editor();
    chooseSource(w, s);
    // Only row 2 is marked, which is stored as FixedPosition 1 for position 2.
    w->rowControls(2).chkVast->click();
    box(w, "txtToetsNaam")->setText("Proefwerk");
    box(w, "txtTitel")->setText("Hoofdstuk 3");
    child<QPlainTextEdit>(w, "txtVoorwoord")->setPlainText("Lees goed.\nSucces.");
    child<QPlainTextEdit>(w, "txtNawoord")->setPlainText("Einde");
    box(w, "txtOpmerking")->setText("Klas 3");
    button(w, "btBewaren")->click();
    // Pending events are processed before the windows are checked.
    plat::pumpEvents();

    EXPECT_FALSE(loaded("frmToetsOntwerp"));
    EXPECT_TRUE(loaded("frmToetsOverzicht"));
    ASSERT_EQ(zv::TestDefCache.size(), 1);
    const zv::TestDef& d = zv::TestDefCache[0];
    EXPECT_EQ(d.TestName, "Proefwerk");
    EXPECT_EQ(d.Title, "Hoofdstuk 3");
    // The line break typed in the preface is stored as \r\n in Header.
    EXPECT_EQ(d.Header, "Lees goed.\r\nSucces.");
    EXPECT_EQ(d.Footer, "Einde");
    EXPECT_EQ(d.Remark, "Klas 3");
    // group_concat over the rows ordered by Position gives one string of position:mark pairs, such
    // as "1:0 2:1 3:0".
    EXPECT_EQ(scalar("SELECT group_concat(Position || ':' || FixedPosition, ' ') FROM "
                     "(SELECT * FROM TQuestions WHERE TestID = :T ORDER BY Position)",
                     {{"T", d.TestID}}),
              "1:0 2:1 3:0");
    auto* list = plat::findWindow("frmToetsOverzicht");
    // The list window shows the new design by its name.
    EXPECT_EQ(texts(static_cast<zv::FrmToetsOverzicht*>(list)->list()), QStringList({"Proefwerk"}));
}

// When writing to TQuestions fails, a critical message carrying the error is shown, and neither
// the design nor a cache entry remains.
TEST_F(OntwerpTest, AFailedSaveIsReportedAndTheWindowStays)
{
    const int s = selection("Een", {closed("een")});
    FrmToetsOntwerp* w = editor();
    chooseSource(w, s);
    box(w, "txtToetsNaam")->setText("Proefwerk");
    box(w, "txtTitel")->setText("Titel");
    // Inserts into TQuestions are made to fail. The message expectation is registered before the
    // click that brings it up.
    failInsertsInto("TQuestions");
    dialogs.expectMessage()
        .textContains("Het toetsontwerp kon niet worden bewaard (fout ")
        .title("Zolvano")
        .icon(plat::Icon::Critical);
    button(w, "btBewaren")->click();
    plat::pumpEvents();
    EXPECT_TRUE(loaded("frmToetsOntwerp"));
    EXPECT_FALSE(loaded("frmToetsOverzicht"));
    EXPECT_TRUE(zv::TestDefCache.isEmpty());
    // No row remains in TestsDef either, even though only the question inserts were made to fail.
    EXPECT_EQ(count("TestsDef"), 0);
}

// BewerkToetsDef loads a stored design. The name becomes read-only, rows and marks come from the
// design, and saving replaces its questions under the same TestID.
TEST_F(OntwerpTest, EditingAStoredDesignLocksItsNameAndReplacesItsQuestions)
{
    const qint32 a = closed("een"), b = open("twee"), c = closed(QString(120, 'c'));
    // Question b is stored marked. The third text is 120 characters long, to show the tooltip cut
    // on a loaded design.
    zv::TestDef d = design("Proefwerk", {{a, false}, {b, true}, {c, false}}, "Oud");
    FrmToetsOntwerp* w = editor();
    w->BewerkToetsDef(d.TestID);
    EXPECT_EQ(w->caption(), "Bewerk Toets - Inhoud Proefwerk");
    EXPECT_TRUE(w->editMode());
    EXPECT_EQ(box(w, "txtToetsNaam")->text(), "Proefwerk");
    EXPECT_TRUE(box(w, "txtToetsNaam")->isReadOnly());
    EXPECT_EQ(box(w, "txtTitel")->text(), "Oud");
    EXPECT_EQ(child<QPlainTextEdit>(w, "txtVoorwoord")->toPlainText(), "Voorwoord");
    EXPECT_EQ(w->rowCount(), 3);
    EXPECT_TRUE(w->rowControls(2).chkVast->isChecked());
    // The 120 characters are cut to 100, followed by " ...".
    EXPECT_EQ(w->rowControls(3).chkVast->toolTip(), QString(100, 'c') + " ...");
    EXPECT_EQ(w->currentRow(), 1);
    EXPECT_TRUE(highlighted(w, 1));
    EXPECT_EQ(moves(w), "0001");
    EXPECT_TRUE(button(w, "btBewaren")->isEnabled());
    EXPECT_TRUE(button(w, "btVoorbeeld")->isEnabled());

    // A new title keeps "Bewaren": the rows are there, though no source was chosen.
    box(w, "txtTitel")->setText("Nieuw");
    EXPECT_TRUE(button(w, "btBewaren")->isEnabled());
    clickRow(w, 2);
    // Row 2 holds the marked question b. Moving it down swaps it with c, so the stored order
    // becomes a, c, b.
    button(w, "btDragDown")->click();
    button(w, "btBewaren")->click();
    plat::pumpEvents();
    EXPECT_FALSE(loaded("frmToetsOntwerp"));
    ASSERT_EQ(zv::TestDefCache.size(), 1);
    EXPECT_EQ(zv::TestDefCache[0].TestID, d.TestID);
    EXPECT_EQ(zv::TestDefCache[0].Title, "Nieuw");
    EXPECT_EQ(zv::TestDefCache[0].TestName, "Proefwerk");
    // The saved questions are read back from the cache; b keeps its mark at its new place.
    const QList<zv::TestDefQuestion> stored = zv::TestDefCache[0].Questions;
    ASSERT_EQ(stored.size(), 3);
    EXPECT_EQ(stored[1].QuestionID, c);
    EXPECT_EQ(stored[2].QuestionID, b);
    EXPECT_TRUE(stored[2].FixedPosition);

    // The source list still works in edit mode: its questions replace the rows of the loaded design.
    const int one = selection("Een", {a});
    // A fresh editor is needed because the earlier one closed after saving.
    w = editor();
    w->BewerkToetsDef(d.TestID);
    chooseSource(w, one);
    // This save is checked without pumpEvents. The cache already holds the single design with its
    // one question.
    button(w, "btBewaren")->click();
    ASSERT_EQ(zv::TestDefCache.size(), 1);
    EXPECT_EQ(zv::TestDefCache[0].Questions.size(), 1);
}

// A design that gets a version after it was loaded is refused when saved. An information message
// is shown and the stored title stays.
TEST_F(OntwerpTest, ADesignThatGotVersionsMeanwhileIsNotChanged)
{
    const qint32 a = closed("een");
    zv::TestDef d = design("Proefwerk", {{a, false}}, "Oud");
    FrmToetsOntwerp* w = editor();
    w->BewerkToetsDef(d.TestID);
    // The version is added after BewerkToetsDef, so only the check made at saving can see it.
    version(d.TestID, QString("[%1,1,2,3]").arg(a));
    box(w, "txtTitel")->setText("Nieuw");
    dialogs.expectMessage("Van dit toetsontwerp zijn al versies gemaakt; het kan niet meer worden gewijzigd.")
        .title("Zolvano")
        .icon(plat::Icon::Information);
    button(w, "btBewaren")->click();
    EXPECT_TRUE(loaded("frmToetsOntwerp"));
    EXPECT_EQ(zv::GetTestDef(d.TestID).Title, "Oud");
}

// The preview writes an HTML page whose question blocks follow the row order after the moves, not
// the source order.
TEST_F(OntwerpTest, PreviewShowsTheRowsInTheirPresentOrder)
{
    const int two = selection("Twee", {closed("eerste"), open("tweede")});
    FrmToetsOntwerp* w = editor();
    chooseSource(w, two);
    box(w, "txtTitel")->setText("T1");
    child<QPlainTextEdit>(w, "txtVoorwoord")->setPlainText("V");
    child<QPlainTextEdit>(w, "txtNawoord")->setPlainText("N");
    clickRow(w, 2);
    w->rowControls(2).chkVast->click();
    // The marked second row, the open question, goes to the top, so Vraag 1 in the page is tweede.
    button(w, "btDragUp")->click();
    // The click runs inside newPage, which returns the path the page is then read from.
    const QString path = newPage([&] { button(w, "btVoorbeeld")->click(); });
    const QStringList lines = pageLines(path);
    ASSERT_GT(lines.size(), 12);
    // The page title is the editor caption followed by " - Voorbeeld Toets".
    EXPECT_EQ(lines[2], "  <TITLE>Nieuwe toets - Inhoud - Voorbeeld Toets</TITLE>");
    EXPECT_EQ(lines[6], "<BODY BGCOLOR=\"#FFFFFF\">");
    EXPECT_EQ(lines[7], "<H2>T1</H2>");
    EXPECT_EQ(lines[8], "V<BR><BR>");
    EXPECT_EQ(lines[9], "  <FONT FACE=\"Arial\" STYLE=\"font-size:11pt\">");
    const int first = int(lines.indexOf("        <B>Vraag 1</B><BR><BR>"));
    const int second = int(lines.indexOf("        <B>Vraag 2</B><BR><BR>"));
    ASSERT_GT(first, 0);
    EXPECT_EQ(lines[first + 1], "        tweede<BR><BR>");
    EXPECT_EQ(lines[second + 1], "        eerste<BR><BR>");
    EXPECT_EQ(lines[second - 1 - 5], "<BR><BR>"); // after the open block's 11 lines
    // The page ends with a separator, the closing text, then the closing body and html tags.
    EXPECT_EQ(lines.mid(lines.size() - 4), QStringList({"<BR><BR>", "N", "</BODY>", "</HTML>"}));
    // No progress window is left loaded after the preview.
    EXPECT_FALSE(plat::IsFormLoaded("frmProgress"));
}

// A close asked for while rows are being built returns false and takes effect once the build ends.
// A source chosen meanwhile is ignored.
TEST_F(OntwerpTest, ACloseAskedWhileRowsAreBuiltWaitsForTheBuildToEnd)
{
    const int first = questions(4, "Vier");
    const int second = questions(2, "Twee");
    FrmToetsOntwerp* w = editor();
    // The QPointer becomes null when the form is deleted, which is how the test sees the held-back
    // close finally happen.
    QPointer<FrmToetsOntwerp> guard(w);
    bool closedAtOnce = true;
    // Both arrive while the first build lets events run: another source is ignored, the close is held back.
    QMetaObject::invokeMethod(
        w, [&] { chooseSource(w, second); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(
        w, [&] { closedAtOnce = w->unload(); }, Qt::QueuedConnection);
    chooseSource(w, first);
    EXPECT_FALSE(closedAtOnce);
    plat::pumpEvents();
    // Deferred deletions are flushed explicitly, so a form closed through deleteLater is gone
    // before the guard is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    EXPECT_FALSE(loaded("frmToetsOntwerp"));
}

// The four-row build wins. The two-question source chosen during it leaves four rows, with the
// first selection's last question in row 4.
TEST_F(OntwerpTest, ASecondSourceChosenWhileRowsAreBuiltIsIgnored)
{
    const int first = questions(4, "Vier");
    const int second = questions(2, "Twee");
    FrmToetsOntwerp* w = editor();
    QMetaObject::invokeMethod(
        w, [&] { chooseSource(w, second); }, Qt::QueuedConnection);
    chooseSource(w, first);
    plat::pumpEvents();
    EXPECT_EQ(w->rowCount(), 4);
    EXPECT_EQ(w->rowQuestionID(4), zv::Selections[first].QuestionIDs[3]);
}

// Showing another window and then the editor again refreshes the source list with the new
// selection. Drie stays chosen, and the mark on row 2 and the current row are kept.
TEST_F(OntwerpTest, AnActivationChoosesThePreviousSourceAgainWithoutRebuildingTheRows)
{
    const int s = questions(3, "Drie");
    FrmToetsOntwerp* w = editor();
    chooseSource(w, s);
    // Clicking row 2's mark also makes row 2 current, which survives the reactivation.
    w->rowControls(2).chkVast->click();
    selection("Nog een", {closed("x")});
    show<zv::FrmToetsOverzicht>();
    w = editor();
    EXPECT_EQ(texts(source(w)), QStringList({"Alle vragen", "Drie", "Nog een"}));
    EXPECT_EQ(source(w)->text(source(w)->currentRow()), "Drie");
    EXPECT_TRUE(w->rowFixed(2));
    EXPECT_EQ(w->currentRow(), 2);
}

// The arrow on each move button is drawn in the button text colour of the button's state, so a
// disabled arrow looks like a disabled caption.
TEST_F(OntwerpTest, TheMoveButtonsShowWhenTheyAreDisabledAsDisabledCaptionsDo)
{
    FrmToetsOntwerp* w = editor();
    // The darkest grey of the arrow as the button draws it.
    const auto arrowGrey = [](QPushButton* b) {
        const QImage image = b->grab().toImage();
        QRect icon(QPoint(), b->iconSize());
        icon.moveCenter(image.rect().center());
        int darkest = 255;
        for (int y = icon.top(); y <= icon.bottom(); ++y)
            for (int x = icon.left(); x <= icon.right(); ++x)
                darkest = std::min(darkest, qGray(image.pixel(x, y)));
        return darkest;
    };
    for (const char* name : {"btUp", "btDragUp", "btDragDown", "btDown"}) {
        SCOPED_TRACE(name);
        QPushButton* b = button(w, name);
        // A fresh editor has no rows, so all four buttons start disabled.
        ASSERT_FALSE(b->isEnabled());
        const int disabled = arrowGrey(b);
        b->setEnabled(true);
        const int enabled = arrowGrey(b);
        b->setEnabled(false);
        // The arrow takes the colour of a caption: the disabled one while the button is disabled.
        EXPECT_NEAR(enabled, qGray(b->palette().color(QPalette::Active, QPalette::ButtonText).rgb()), 16);
        EXPECT_NEAR(disabled, qGray(b->palette().color(QPalette::Disabled, QPalette::ButtonText).rgb()), 16);
    }
}

} // namespace
