#pragma once
// frmEditToetsProfiel: a new test profile (EditAsNew true) or the current one: the numbering styles of questions
// and of answer items with the texts before and after each number, the name, and a live example. "Bewaren" is
// enabled while the name is free (a new profile) or taken (the profile being edited), which the name check finds
// by making the profile of that name current.
#include "platform/widgets/windows.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace plat {
class ItemList;
}

namespace zv {

class FrmEditToetsProfiel : public plat::Form {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmEditToetsProfiel";
    FrmEditToetsProfiel();

    // Set by the profile list before it shows the window: true for a new profile (a free name is proposed), false
    // to edit the current profile (its values are shown, its name locked).
    bool EditAsNew() const { return m_editAsNew; }
    void setEditAsNew(bool asNew);

    // The name box's text.
    QString ProfielNaam() const;
    // The first free name "Profiel n" (n = 1, 2, ...). Leaves the built-in default current.
    QString NieuweProfielNaam();

    void cmbVraagNummering_Click();
    void cmbItemNummering_Click();
    void txtProfielNaam_Change();
    void btBewaren_Click();
    void btAnnuleren_Click();

    // The example as shown, lines joined by LineBreak.
    QString exampleText() const { return m_example; }

protected:
    void onLoad() override;

private:
    void nameCheck();
    void renewExample();

    QComboBox* cmbVraagNummering;
    plat::ItemList* m_vraagStijl;
    QLineEdit* txtVraagVoorloop;
    QLineEdit* txtVraagNaloop;
    QComboBox* cmbItemNummering;
    plat::ItemList* m_itemStijl;
    QLineEdit* txtItemVoorloop;
    QLineEdit* txtItemNaloop;
    QLineEdit* txtProfielNaam;
    QPlainTextEdit* txtVoorbeeld;
    QPushButton* btAnnuleren;
    QPushButton* btBewaren;

    bool m_editAsNew = false;
    QString m_example;
};

} // namespace zv
