#pragma once
// frmToetsOntwerp, the test design editor: makes a new design from a selection of this run, or edits a stored one
// (BewerkToetsDef). The questions stand as rows (position, source number, open or closed, "Vaste positie"); a row
// marked fixed can be moved up and down. "Voorbeeld" shows the design as a page, "Bewaren" stores it.
//
// The rows live in the window as records; only the rows in view have controls (a strip of at most ten row
// controls is bound to the rows the scroll position shows), so a selection of thousands of questions is laid out
// at once. The controls of row i carry the names picVraag(i), lblVraagNr(i), lblNr(i), lblOpenGesloten(i) and
// chkVast(i) while row i is in view.
#include "composer/exam/exam_forms.h"
#include "composer/store/exam_records.h"
#include "composer/store/question.h"
#include "platform/widgets/windows.h"

#include <QList>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

namespace plat {
class ItemList;
}

namespace zv {

class FrmToetsOntwerp : public plat::Form {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmToetsOntwerp";
    // Rows 24 pixels apart in a box 195 pixels high: eight rows in view.
    static constexpr int RowHeight = 24;
    static constexpr int RowsInView = 8;

    FrmToetsOntwerp();
    ~FrmToetsOntwerp() override;

    // Loads the stored design for editing: its texts and its questions as rows; the name is locked from now on.
    void BewerkToetsDef(qint32 TestID);

    // Not used by the program; they sound the beep.
    void BewaarAlsTekst();
    void BewaarInDatabank();
    void PrintToets();
    void PrintAntwoordBlad();

    // Handlers.
    void cmbBronSelectie_Click();
    void txtToetsNaam_Change();
    void txtTitel_Change();
    void btUp_Click();
    void btDown_Click();
    void btDragUp_Click();
    void btDragDown_Click();
    void btVoorbeeld_Click();
    void btBewaren_Click();
    void btSluiten_Click();
    // A click on row `row` (its picture box or a label), and a click on its "Vaste positie" box.
    void picVraag_Click(int row);
    void chkVast_Click(int row, bool checked);

    // Read by tests.
    struct RowControls {
        QWidget* picVraag = nullptr;
        QLabel* lblVraagNr = nullptr;
        QLabel* lblNr = nullptr;
        QLabel* lblOpenGesloten = nullptr;
        QCheckBox* chkVast = nullptr;
    };
    // The controls showing row `row` (1-based); all nullptr when the row is not in view.
    RowControls rowControls(int row) const;
    int rowCount() const { return int(m_rows.size()); }
    int currentRow() const { return m_current; }
    bool editMode() const { return m_editMode; }
    qint32 rowQuestionID(int row) const;
    bool rowFixed(int row) const;
    QString rowToolTip(int row) const;
    const TestDef& design() const { return m_design; }

protected:
    void onLoad() override;
    void onActivate() override;
    void onUnload(bool& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        Question question;
        QString sourceNumber; // the caption of lblNr: the number the question had in its source
        bool fixed = false;
        QString toolTip;
    };
    struct RowView {
        QWidget* pic = nullptr;
        QLabel* vraagNr = nullptr;
        QLabel* nr = nullptr;
        QLabel* openGesloten = nullptr;
        QCheckBox* vast = nullptr;
        int row = 0; // the row shown, 0 for none
    };

    void buildRows(const QList<TestDefQuestion>& questions, const QString& progressTitle,
                   const QString& progressMessage);
    void rowsChanged();
    void placeStrip(int value);
    void bindRows();
    void bindRow(RowView& view, int row);
    void selectRow(int row);
    void keepCurrentRowInView();
    void exchangeRows(int a, int b);
    void updateSaveButton();
    // The design as the window shows it: the held design with the typed texts and the rows in their order.
    TestDef shownDesign() const;
    void scrVraag_Change(int value);
    void scrVraag_Scroll(int value);

    QLineEdit* txtTitel;
    QPlainTextEdit* txtVoorwoord;
    QPlainTextEdit* txtNawoord;
    QLineEdit* txtOpmerking;
    QComboBox* cmbBronSelectie;
    plat::ItemList* m_bron;
    QLineEdit* txtToetsNaam;
    QWidget* picVenster; // the clipping box of the rows
    QWidget* picVragen;  // the strip that holds the rows
    QScrollBar* scrVraag;
    QPushButton* btUp;
    QPushButton* btDragUp;
    QPushButton* btDragDown;
    QPushButton* btDown;
    QPushButton* btVoorbeeld;
    QPushButton* btBewaren;
    QPushButton* btSluiten;
    std::array<RowView, RowsInView + 2> m_views;

    TestDef m_design;
    QList<Row> m_rows; // row i at index i - 1
    int m_current = 0;
    bool m_editMode = false;
    bool m_suppress = false;
    bool m_firstActivation = false;
    bool m_busy = false;
    DeferredClose m_close;
};

} // namespace zv
