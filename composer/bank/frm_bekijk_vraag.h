#pragma once
// frmBekijkVraag, the question viewer: one stored question, read-only, with its answer items in the read-only
// twin of the editor's answer strip; "<<" and ">>" step through one selection of Selections; "Bewerken" hands the
// question to the editor. It never writes to the bank.
//
// Openers show the window and, within the same command, call BekijkVraag or BekijkSelectie (and may set SelIndex):
//     auto* v = qobject_cast<FrmBekijkVraag*>(plat::showWindow("frmBekijkVraag"));
//     v->SelIndex(index);  v->BekijkVraag(id);
#include "composer/bank/answer_strip.h"
#include "composer/store/question.h"
#include "platform/widgets/windows.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

namespace plat {
class ItemList;
}

namespace zv {

class FrmBekijkVraag : public plat::Form {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmBekijkVraag";
    FrmBekijkVraag();

    // The selection that "<<" and ">>" walk through (an index in Selections); setting it renews the caption.
    qint32 SelIndex() const { return m_selIndex; }
    void SelIndex(qint32 index);
    // Shows the stored question.
    void BekijkVraag(qint32 QuestionID);
    // Walks selection s from its last question (shows nothing when it holds none).
    void BekijkSelectie(qint32 s);

    void btPrev_Click();
    void btNext_Click();
    void btBewerken_Click();
    void btSluiten_Click();
    void lstAfbeeldingen_Click();

    // The caption: "Bekijk vraag (<selection> - vraag p/n)".
    QString VensterTitel() const;

    // Read by tests.
    qint32 shownQuestion() const { return m_shown; }
    AnswerStrip* answerStrip() const { return m_strip; }

protected:
    void onLoad() override;
    void onActivate() override;

private:
    void fillLists();
    void updateButtons();

    QLabel* lbl0;
    QLabel* lblVraagType;
    QPlainTextEdit* txtVraagTekst;
    QGroupBox* frameOpen;
    QPlainTextEdit* txtOpenAntwoord;
    QGroupBox* frameGesloten;
    QWidget* picAntwoordMask;
    QScrollBar* scrAntwoorden;
    QLabel* lblVasteVolgorde;
    QGroupBox* Frame2;
    QListWidget* lstOnderwerpen;
    QGroupBox* Frame3;
    QListWidget* lstGroepen;
    QGroupBox* Frame4;
    QListWidget* lstAfbeeldingen;
    QLabel* lbl1;
    QPlainTextEdit* txtOpmerking;
    QPushButton* btBewerken;
    QPushButton* btPrev;
    QPushButton* btNext;
    QPushButton* btSluiten;

    plat::ItemList* m_topics;
    plat::ItemList* m_groups;
    plat::ItemList* m_pictures;
    AnswerStrip* m_strip;

    qint32 m_selIndex = 0;
    qint32 m_shown = 0;
    Question m_question;
};

} // namespace zv
