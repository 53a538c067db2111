#pragma once
// Combining two selections, "Nieuwe selectie - Samenstellen", read as a sentence: "Selecteer vragen uit " A, then
// "en uit" B (every question of both, by ID), "die ook voorkomen in" B (A's questions that B holds) or "die niet
// voorkomen in" B (A's questions that B lacks). The result is added under the name given and shown in the selection
// viewer. B is never "Alle vragen"; A may be it only for "die niet voorkomen in".
#include "composer/selections/descriptions.h"
#include "platform/widgets/windows.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace plat {
class ItemList;
}

namespace zv {

class FrmNieuweSelectieSamenstellen : public plat::Form {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmNieuweSelectieSamenstellen";
    FrmNieuweSelectieSamenstellen();

    void WerkKnoppenBij();
    void btMaakSelectie_Click();
    void btAnnuleren_Click();

protected:
    void onLoad() override;
    void onActivate() override;

private:
    QGroupBox* Frame1;
    QLabel* Label1;
    QComboBox* cmbBronSelectie1;
    QRadioButton* optOR;
    QRadioButton* optAND;
    QRadioButton* optDIFF;
    QComboBox* cmbBronSelectie2;
    QLabel* lbl;
    QLineEdit* txtSelectieNaam;
    QPushButton* btAnnuleren;
    QPushButton* btMaakSelectie;

    plat::ItemList* m_first;
    plat::ItemList* m_second;
};

} // namespace zv
