#pragma once
// frmBewerkToets, the answer-key editor: a test's name, bonus score and 1 to 150 questions, each open or closed,
// a closed one with its correct letters, each with its scoring values "Norm +" and "Norm --". One row per question
// shows the row's maximum score; the maximum total follows every change. "Bewaren" checks the test and stores it
// as one whole. An imported test keeps its answers and types (only name, bonus and norms change) and can print its
// definition page with the question and answer texts of the question bank.
//
// Opened empty for a new test (8 rows), or for a stored test through BewerkToets.
#include "platform/widgets/windows.h"

#include <QString>

#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTimer;

namespace mr {

class FrmBewerkToets : public plat::Form {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmBewerkToets";
    static constexpr int MaxQuestions = 150;
    static constexpr int VisibleRows = 8;
    // The characters the name box takes by typing.
    static constexpr int NameLength = 40;

    FrmBewerkToets();
    ~FrmBewerkToets() override;

    // Loads the stored test with this ID into the window.
    void BewerkToets(qint32 id);

    // Rebuilds the rows to n questions (held within 1 to 150): rows beyond n go with their contents, missing rows
    // come with their initial values.
    void ZetAantalVragen(int n);
    // Brings row k's answer box, "Norm --" box, maximum, colours and the total up to date.
    void WerkVraagBij(int k);
    // Scrolls row k into view.
    void ToonVraag(int k);

    // Handlers.
    void cmbAantalVragen_Click();
    void tmrUnload_Timer();
    void scrFrame_Change();
    void txtNaam_Change();
    void txtAntwoord_LostFocus(int k);
    void txtNormGoed_LostFocus(int k);
    void txtNormFout_LostFocus(int k);
    void txtBonus_LostFocus();
    void optOpen_Click(int k);
    void optGesloten_Click(int k);
    void btBewaren_Click();
    void btAnnuleren_Click();
    void btPrintDef_Click();
    void PrintDefinitie();

    // Read by tests.
    int rowCount() const { return int(m_rows.size()); }
    qint32 toetsID() const { return m_toetsID; }
    bool isImported() const { return m_imported; }
    QTimer* unloadTimer() const { return tmrUnload; }
    QWidget* rowPanel(int k) const;

protected:
    void onLoad() override;
    void onActivate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        QWidget* picVraag = nullptr;
        QLabel* lblVraagNr = nullptr;
        QRadioButton* optOpen = nullptr;
        QRadioButton* optGesloten = nullptr;
        QLineEdit* txtAntwoord = nullptr;
        QLineEdit* txtNormGoed = nullptr;
        QLineEdit* txtNormFout = nullptr;
        QLabel* lblMaxScore = nullptr;
        double maximum = 0;
        // The full texts of an imported question (the tooltips hold their first 200 characters).
        QString questionText;
        QString answerText;
    };
    enum class Stored { Saved, NameTaken, Failed };

    void addRow(int k);
    void fillRow(int k);
    void updateTotal();
    void setTabOrderOfRows();
    bool moveFocus(QObject* box, int key);
    void leaveBox(QObject* box);
    // Leaving a box of row k: its text becomes normal(text), then the row is brought up to date.
    void leaveRowBox(int k, QLineEdit* Row::*box, const std::function<QString(const QString&)>& normal);
    void flushRebuild();
    Stored BewaarToets(int& error);
    int rowOf(const QObject* box) const;

    QLabel* lblVragen;
    QPushButton* btPrintDef;
    QWidget* picHeader;
    QWidget* picFrame;
    QWidget* picVragen;
    QScrollBar* scrFrame;
    QComboBox* cmbAantalVragen;
    QLineEdit* txtBonus;
    QLabel* lblTotaalScore;
    QLineEdit* txtNaam;
    QPushButton* btAnnuleren;
    QPushButton* btBewaren;
    QTimer* tmrUnload;

    std::vector<Row> m_rows;
    qint32 m_toetsID = 0;
    bool m_imported = false;
    bool m_administered = false;
    QString m_baseCaption;
    bool m_firstActivation = true;
    bool m_opened = false; // BewerkToets has run: the first activation leaves the rows alone
};

} // namespace mr
