#pragma once
// frmVraag, the question editor: a new question for the bank ("Nieuwe vraag") or a stored one to change
// ("Bewerk Vraag", after BewerkVraag): its text, open or closed, the model answer or the answer items, a fixed
// answer order, subjects, groups with a level each, pictures and a remark. "Bewaren" checks the question and
// stores it; "Voorbeeld" shows it as a page in the browser.
//
// The pickers read the editor's lists when they open (Lees...) and hand their choice back on "OK" (Update...).
#include "composer/bank/answer_strip.h"
#include "composer/store/question.h"
#include "platform/widgets/windows.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace plat {
class ItemList;
}

namespace zv {

class LimitedTextBox;

class FrmVraag : public plat::Form {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmVraag";
    static constexpr int RemarkLimit = 255;
    FrmVraag();

    // -1 while the editor holds a new question, else the ID of the stored question being edited.
    qint32 CurrentID() const { return m_currentID; }
    // Loads a stored question and switches to edit mode: type and number of answer items are fixed from then on.
    void BewerkVraag(qint32 ID);

    // The pickers' hand-over: Update... empties the editor's list and copies every entry of theList (text and item
    // data) into it, and marks the editor changed; Lees... copies the editor's list into theList.
    void UpdateOnderwerpen(const plat::ItemList& theList);
    void UpdateGroepen(const plat::ItemList& theList);
    void UpdateAfbeeldingen(const plat::ItemList& theList);
    void LeesOnderwerpen(plat::ItemList& theList) const;
    void LeesGroepen(plat::ItemList& theList) const;
    void LeesAfbeeldingen(plat::ItemList& theList) const;

    // Commands.
    void optVraagOpen_Click();
    void optVraagGesloten_Click();
    void btNieuw_Click();
    void btVerwijderen_Click();
    void chkNieuweVraag_Click();
    void btAlleVragen_Click();
    void btVoorbeeld_Click();
    void btBewaren_Click();
    void btAnnuleren_Click();
    void btSelecteerOnderwerpen_Click();
    void btSelecteerGroepen_Click();
    void btSelecteerAfbeelding_Click();
    void lstAfbeeldingen_Click();

    // The record built from the screen, and the checks before saving (false: a message was shown, nothing saved).
    void SchermNaarVraag();
    bool ControleerVraag();
    // Renews the names in the three lists and drops subjects and groups that no longer exist.
    void VerversLijsten();

    // Read by tests and by the windows that work with the editor.
    bool isChanged() const { return m_changed; }
    bool isEditMode() const { return m_editMode; }
    int AnswerCount() const { return m_strip->count(); }
    int CurrentAnswer() const { return m_strip->current(); }
    AnswerStrip* answerStrip() const { return m_strip; }
    const Question& question() const { return m_question; }

protected:
    void onLoad() override;
    void onActivate() override;
    void onUnload(bool& cancel) override;

private:
    void markChanged();
    void showType(bool open);
    void updateStripButtons();
    void fillList(plat::ItemList& target, const plat::ItemList& source);
    bool showCheckError(int number, const QString& nr = QString());
    bool askToGoOn(int number);
    void showPicker(const QString& name);

    QLabel* lbl0;
    QPlainTextEdit* txtVraagTekst;
    QGroupBox* Frame1;
    QRadioButton* optVraagOpen;
    QRadioButton* optVraagGesloten;
    QGroupBox* frameOpen;
    QPlainTextEdit* txtOpenAntwoord;
    QGroupBox* frameGesloten;
    QWidget* picAntwoordMask;
    QScrollBar* scrAntwoorden;
    QCheckBox* chkAntwoordenVast;
    QPushButton* btNieuw;
    QPushButton* btVerwijderen;
    QGroupBox* Frame2;
    QListWidget* lstOnderwerpen;
    QPushButton* btSelecteerOnderwerpen;
    QGroupBox* Frame3;
    QListWidget* lstGroepen;
    QPushButton* btSelecteerGroepen;
    QGroupBox* Frame4;
    QListWidget* lstAfbeeldingen;
    QPushButton* btSelecteerAfbeelding;
    QLabel* lbl1;
    LimitedTextBox* txtOpmerking;
    QCheckBox* chkNieuweVraag;
    QPushButton* btAlleVragen;
    QPushButton* btVoorbeeld;
    QPushButton* btBewaren;
    QPushButton* btAnnuleren;

    plat::ItemList* m_topics;
    plat::ItemList* m_groups;
    plat::ItemList* m_pictures;
    AnswerStrip* m_strip;

    Question m_question;
    qint32 m_currentID = -1;
    bool m_changed = false;
    bool m_editMode = false;
    bool m_firstActivation = true;
    bool m_filling = false; // the code fills the boxes: not a change of the user's
};

// The record of a new, untouched editor: an open question with one empty item, one subject 0, one group 0 with
// level 0 and one picture 0, no pictures shown.
Question emptyEditorQuestion();

} // namespace zv
