#pragma once
// frmBeheerToetsProfielen ("Beheer toetsprofielen"): the stored test profiles, the example of the current one, and
// the way to a new profile, to editing or deleting the chosen one (through frmEditToetsProfiel).
#include "platform/widgets/windows.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace plat {
class ItemList;
}

namespace zv {

class FrmBeheerToetsProfielen : public plat::Form {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmBeheerToetsProfielen";
    FrmBeheerToetsProfielen();

    // Sets the four buttons after the list and the edit window.
    void EnableButtons();

    void lstToetsProfielen_Click();
    void btNieuw_Click();
    void btBewerken_Click();
    void btVerwijderen_Click();
    void btOK_Click();

    plat::ItemList* list() const { return m_list; }
    QLabel* example() const { return lblVoorbeeld; }

protected:
    void onLoad() override;
    void onActivate() override;

private:
    void fillList();
    void openEditor(bool asNew, const QString& caption);

    QListWidget* lstToetsProfielen;
    plat::ItemList* m_list;
    QPushButton* btNieuw;
    QPushButton* btBewerken;
    QPushButton* btVerwijderen;
    QPushButton* btOK;
    QLabel* lblVoorbeeld;
};

} // namespace zv
