#pragma once
// The three pickers of the criteria window: subjects, groups with the levels wanted, and pictures (the window they
// share is PickerWindow). On "OK" a picker hands the chosen list back to the criteria window (which is opened anew
// when it was closed meanwhile); "Annuleren" drops the changes. The arrows follow the lists when these are
// clicked, and a double click moves an entry as its arrow does.
//
// The group picker asks for the levels wanted in a panel that slides over its chosen list; each chosen group then
// carries the three-place level tag "[EGM]" ("_" for a level not wanted) behind its name. The picture picker shows
// a thumbnail of the entry chosen in each list; a click on it shows the picture in the picture viewer.
#include "composer/bank/picker_window.h"

class QCheckBox;
class QLabel;

namespace zv {

class FrmSelecteerSelectieOnderwerpen : public PickerWindow {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmSelecteerSelectieOnderwerpen";
    FrmSelecteerSelectieOnderwerpen();
};

class FrmSelecteerSelectieGroepen : public GroupPickerWindow {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmSelecteerSelectieGroepen";
    FrmSelecteerSelectieGroepen();

    void btNiveauOK_Click();
    void chkNiveau_Click();

    // True while the level panel is open and its choice pending.
    bool NiveauOpen() const { return m_niveauOpen; }

protected:
    void moveRight() override;
    void moveLeft() override;
    void prepareLoad() override;
    // A pending addition is made with the levels as they stand.
    void completeChoice() override;

private:
    // Moves the marked groups across with the tag of the three check boxes.
    void addWithLevels();

    QLabel* lbl2;
    QCheckBox* chkEenvoudig;
    QCheckBox* chkGemiddeld;
    QCheckBox* chkMoeilijk;
    bool m_niveauOpen = false;
};

class FrmSelecteerSelectieAfbeeldingen : public PicturePickerWindow {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmSelecteerSelectieAfbeeldingen";
    FrmSelecteerSelectieAfbeeldingen();

protected:
    void prepareLoad() override;
    // A picture that is gone (no path) shows nothing.
    void ToonMiniatuur(Side side, qint32 pictureID) override;
    // The picture goes; its path stays remembered.
    void emptyThumbnail(Side side) override;
    void showInViewer(common::FrmImage& viewer, Side side) override;
};

} // namespace zv
