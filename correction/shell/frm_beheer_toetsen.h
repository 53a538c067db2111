#pragma once
// frmBeheerToetsen, "Beheer toetsen": the tests of the database, and the door to everything about them: a new test
// and editing a test open the answer-key editor, a test can be imported from a question bank (a modal dialog) or
// deleted with everything that hangs on it.
//
// Every activation refills the list, keeping the chosen test, and sets the buttons; a test that the import has just
// made (NewToetsID) is then chosen and opened in the editor.
#include "platform/widgets/windows.h"

class QListWidget;
class QPushButton;

namespace plat {
class ItemList;
}

namespace mr {

class FrmBeheerToetsen : public plat::Form {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmBeheerToetsen";

    FrmBeheerToetsen();

    // The ID of a test the import dialog has just made; 0: nothing to open.
    qint32 NewToetsID = 0;

    // "Nieuwe toets", "Importeer toets uit Zolvano", "Bewerken" and "Verwijderen" are disabled while the answer-key
    // editor is loaded; otherwise the first two are enabled and the last two only with a chosen test.
    void EnableButtons();

    // Handlers.
    void lstToetsen_Click();
    void lstToetsen_DblClick();
    void btNieuw_Click();
    void btImporteer_Click();
    void btBewerken_Click();
    void btVerwijderen_Click();
    void btSluiten_Click();
    // Refill, buttons, and the test the import made.
    void activationSteps();

    plat::ItemList* tests() const { return m_tests; }

protected:
    void onLoad() override;
    void onActivate() override;

private:
    void openInEditor(qint32 id);

    QListWidget* lstToetsen;
    QPushButton* btNieuw;
    QPushButton* btImporteer;
    QPushButton* btBewerken;
    QPushButton* btVerwijderen;
    QPushButton* btSluiten;
    plat::ItemList* m_tests;
};

} // namespace mr
