#pragma once
// The question editor's three pickers: subjects, groups (each with a level) and pictures of the question (the
// window they share is PickerWindow). On "OK" a picker hands the chosen list to the editor that is open then (a new
// editor is opened for it when none is). "Beheer" opens the management window of the same records; every
// activation refills the lists, so records added, renamed or deleted there show at once. A record stands at most
// once in the two lists together. The arrows follow the marks of the lists, and Alt+Right and Alt+Left act as them.
#include "composer/bank/picker_window.h"

class QLabel;
class QRadioButton;

namespace zv {

class FrmSelecteerOnderwerpen : public PickerWindow {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmSelecteerOnderwerpen";
    FrmSelecteerOnderwerpen();
};

// The level panel asks for one level; the tag " [E]", " [G]" or " [M]" follows the group's name. "OK" waits while
// the panel shows.
class FrmSelecteerGroepen : public GroupPickerWindow {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmSelecteerGroepen";
    FrmSelecteerGroepen();

    void btNiveauOK_Click();

protected:
    void moveRight() override;
    bool okUsable() const override;

private:
    QLabel* lbl2;
    QRadioButton* optEenvoudig;
    QRadioButton* optGemiddeld;
    QRadioButton* optMoeilijk;
};

class FrmSelecteerAfbeeldingen : public PicturePickerWindow {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmSelecteerAfbeeldingen";
    FrmSelecteerAfbeeldingen();

protected:
    void ToonMiniatuur(Side side, qint32 pictureID) override;
    void emptyThumbnail(Side side) override;
    void showInViewer(common::FrmImage& viewer, Side side) override;

private:
    // The print size of the picture shown on each side.
    qint16 m_availablePrintSize = 100, m_chosenPrintSize = 100;
};

} // namespace zv
