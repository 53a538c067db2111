#pragma once
// The criteria window "Nieuwe selectie - Eigenschappen": a new selection out of an existing one, by the kinds of
// question wanted and up to four criteria (subjects, groups with levels, pictures, words), each with "at least one"
// or "all", combined with "En" or "Of". "Maak selectie" runs the search with the progress window and adds the
// questions that match, in the source's order, as a new selection, which the selection viewer then shows;
// "Omschrijving" shows the description the new selection would get.
//
// Subjects, groups and pictures come from the three criteria pickers, which read and replace this window's lists
// through its public methods; words come one at a time from the word window "Nieuw zoekwoord".
//
// Only one search runs in the program at a time: while one runs, "Maak selectie" stays disabled here, also in a
// window opened anew meanwhile. The window may be closed during its search: the search goes on, adds its selection
// and shows it.
#include "composer/selections/criteria.h"
#include "platform/widgets/windows.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace plat {
class ItemList;
}

namespace zv {

class FrmNieuweSelectieDef : public plat::Form {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmNieuweSelectieDef";
    FrmNieuweSelectieDef();

    // ---- Called by the pickers and the word window ----
    // Replace a criterion list by a copy of the given list (texts and item data, in order), then WerkKnoppenBij.
    void UpdateOnderwerpen(const plat::ItemList& list);
    void UpdateGroepen(const plat::ItemList& list);
    void UpdateAfbeeldingen(const plat::ItemList& list);
    // Empty the given list and copy a criterion list into it.
    void LeesOnderwerpen(plat::ItemList& list) const;
    void LeesGroepen(plat::ItemList& list) const;
    void LeesAfbeeldingen(plat::ItemList& list) const;
    // Adds a word to the sorted word list (a word already listed is added again) and makes the places to search
    // available.
    void VoegWoordToe(const QString& word);

    // ---- Handlers ----
    void btSelecteerOnderwerpen_Click();
    void btSelecteerGroepen_Click();
    void btSelecteerAfbeeldingen_Click();
    void btNieuwWoord_Click();
    void lstWoorden_Click();
    void btWoordVerwijderen_Click();
    void chkOpenVragen_Click();
    void chkGeslotenVragen_Click();
    void txtSelectieNaam_Change();
    void btNieuw_Click();
    void btWissen_Click();
    void btOmschrijving_Click();
    void btMaakSelectie_Click();
    void btSluiten_Click();

    // Which options and commands are available now.
    void WerkKnoppenBij();
    // The description of the selection the window would make now.
    QString MaakOmschrijving() const;
    // The window's criteria as plain data.
    CriteriaChoice choice() const;

protected:
    void onLoad() override;
    void onActivate() override;

private:
    // Renews the subject and group lists from the caches: deleted ones go, the others show their current names.
    void VerversLijsten();
    bool makeAllowed() const;
    void placesAvailable(bool words);

    QGroupBox* Frame5;
    QGroupBox* Frame3;
    QListWidget* lstOnderwerpen;
    QPushButton* btSelecteerOnderwerpen;
    QGroupBox* Frame4;
    QListWidget* lstGroepen;
    QPushButton* btSelecteerGroepen;
    QGroupBox* Frame10;
    QListWidget* lstAfbeeldingen;
    QPushButton* btSelecteerAfbeeldingen;
    QGroupBox* Frame2;
    QListWidget* lstWoorden;
    QPushButton* btNieuwWoord;
    QPushButton* btWoordVerwijderen;
    QLabel* lblZoekenIn;
    QCheckBox* chkVraagtekst;
    QCheckBox* chkAntwoorden;
    QCheckBox* chkOpmerking;
    QGroupBox* Frame9;
    QCheckBox* chkOpenVragen;
    QCheckBox* chkGeslotenVragen;
    QGroupBox* Frame6;
    QGroupBox* Frame7;
    QComboBox* cmbBronSelectie;
    QGroupBox* Frame8;
    QRadioButton* optEn;
    QRadioButton* optOf;
    QRadioButton* optEenOnderwerp;
    QRadioButton* optAlleOnderwerpen;
    QRadioButton* optEenGroep;
    QRadioButton* optAlleGroepen;
    QRadioButton* optEenAfbeelding;
    QRadioButton* optAlleAfbeeldingen;
    QRadioButton* optEenWoord;
    QRadioButton* optAlleWoorden;
    QGroupBox* Frame1;
    QLabel* lbl4;
    QPushButton* btNieuw;
    QLineEdit* txtSelectieNaam;
    QPushButton* btOmschrijving;
    QPushButton* btMaakSelectie;
    QPushButton* btWissen;
    QPushButton* btSluiten;

    plat::ItemList* m_topics;
    plat::ItemList* m_groups;
    plat::ItemList* m_pictures;
    plat::ItemList* m_words;
    plat::ItemList* m_source;
    bool m_firstActivation = true;
};

// The word window "Nieuw zoekwoord": one search word for the criteria window.
class FrmNieuwSelectieWoord : public plat::Form {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmNieuwSelectieWoord";
    FrmNieuwSelectieWoord();

    void txtWoord_Change();
    void btToevoegen_Click();
    void btAnnuleren_Click();

protected:
    void onLoad() override;
    void onActivate() override;

private:
    QGroupBox* Frame1;
    QLineEdit* txtWoord;
    QPushButton* btAnnuleren;
    QPushButton* btToevoegen;
};

} // namespace zv
