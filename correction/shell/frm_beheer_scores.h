#pragma once
// frmBeheerScores, "Beheer scores": the stored administrations of tests, narrowed by group and by pupil. It opens
// the score-entry window for a new administration or for the chosen one, and deletes an administration after a
// question. Before it opens the score-entry window it disables every other window but the main window; the
// score-entry window enables them again when it closes, and the list is then refilled on its next activation.
#include "platform/widgets/windows.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace plat {
class ItemList;
}

namespace mr {

class FrmBeheerScores : public plat::Form {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmBeheerScores";

    FrmBeheerScores();

    // Handlers.
    void cmbGroepen_Click();
    void cmbLeerlingen_Click();
    void lstToetsingen_Click();
    void lstToetsingen_DblClick();
    void btNieuw_Click();
    void btBewerk_Click();
    void btVerwijder_Click();
    void btSluiten_Click();

    plat::ItemList* groups() const { return m_groepen; }
    plat::ItemList* pupils() const { return m_leerlingen; }
    plat::ItemList* administrations() const { return m_toetsingen; }

protected:
    void onLoad() override;
    void onActivate() override;

private:
    // The buttons that need a chosen administration, and the heading that tells the filter in force.
    void WerkSchermBij();
    // Every loaded window but the main window is disabled, this one among them.
    void BlokkeerSchermen();

    QLabel* lblScores;
    QListWidget* lstToetsingen;
    QPushButton* btNieuw;
    QPushButton* btBewerk;
    QPushButton* btVerwijder;
    QPushButton* btSluiten;
    plat::ItemList* m_groepen;
    plat::ItemList* m_leerlingen;
    plat::ItemList* m_toetsingen;
    bool m_firstActivation = true;
};

} // namespace mr
