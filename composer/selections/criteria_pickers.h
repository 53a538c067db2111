#pragma once
// The three pickers of the criteria window: subjects, groups with the levels wanted, and pictures. Each shows what
// may still be chosen on the left ("Beschikbaar") and what is chosen on the right ("Geselecteerd"), moves entries
// between them with two arrows or a double click, and on "OK" hands the chosen list back to the criteria window
// (which is opened anew when it was closed meanwhile); "Annuleren" drops the changes. Every activation brings the
// lists up to date with the bank: deleted records go, renamed ones show their new names.
//
// The group picker asks for the levels wanted in a panel that slides over its chosen list; each chosen group then
// carries the three-place level tag "[EGM]" ("_" for a level not wanted) behind its name. The picture picker shows
// a thumbnail of the entry chosen in each list; a click on it shows the picture in the picture viewer.
#include "platform/widgets/windows.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace plat {
class ItemList;
}

namespace zv {

class FrmNieuweSelectieDef;

class CriteriaPicker : public plat::Form {
    Q_OBJECT
public:
    void btAdd_Click();
    void btRemove_Click();
    void btAnnuleren_Click();
    void btOK_Click();

    // Makes the two lists agree with the bank: the left holds what exists and is not chosen, the right what is
    // chosen and still exists, under its current name.
    void VulBeschikbaar();

    plat::ItemList& available() const { return *m_available; }
    plat::ItemList& chosen() const { return *m_chosen; }

protected:
    // The common controls in twips: Frame1 `frameHeight` high, the buttons at `buttonsTop`, the window's inner size.
    CriteriaPicker(const QString& name, const QString& caption, const QString& availableName, bool severalAtOnce,
                   int frameHeight, int buttonsTop, QSize windowTwips, bool chosenInBox);

    virtual void fillAvailable() = 0;
    virtual void refreshChosen() = 0;
    virtual void readCriteria(FrmNieuweSelectieDef& criteria) = 0;
    virtual void handBack(FrmNieuweSelectieDef& criteria) = 0;
    virtual void moveRight();
    virtual void moveLeft();
    // The arrows after the lists have changed under them.
    virtual void WerkKnoppenBij();
    // The entry's text in the left list for a text of the right list.
    virtual QString availableText(const QString& chosenText) const { return chosenText; }
    // Loading goes on with VulBeschikbaar unless the picker leaves it to its first activation.
    virtual bool fillsAtLoad() const { return true; }
    virtual void afterLoad() {}

    void onLoad() override;
    void onActivate() override;

    QGroupBox* Frame1 = nullptr;
    QLabel* lbl0 = nullptr;
    QListWidget* lstAvailable = nullptr;
    QPushButton* btAdd = nullptr;
    QPushButton* btRemove = nullptr;
    QWidget* picGeselecteerd = nullptr; // the group picker's box around its chosen list
    QLabel* lbl1 = nullptr;
    QListWidget* lstSelectie = nullptr;
    QPushButton* btAnnuleren = nullptr;
    QPushButton* btOK = nullptr;
    plat::ItemList* m_available = nullptr;
    plat::ItemList* m_chosen = nullptr;

private:
    QSize m_windowTwips;
};

class FrmSelecteerSelectieOnderwerpen : public CriteriaPicker {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmSelecteerSelectieOnderwerpen";
    FrmSelecteerSelectieOnderwerpen();

protected:
    void fillAvailable() override;
    void refreshChosen() override;
    void readCriteria(FrmNieuweSelectieDef& criteria) override;
    void handBack(FrmNieuweSelectieDef& criteria) override;
};

class FrmSelecteerSelectieGroepen : public CriteriaPicker {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmSelecteerSelectieGroepen";
    FrmSelecteerSelectieGroepen();

    void btNiveauOK_Click();
    void chkNiveau_Click();
    void WerkKnoppenBij() override;

    // True while the level panel is open and its choice pending.
    bool NiveauOpen() const { return m_niveauOpen; }
    QWidget* levelPanel() const { return picNiveau; }

protected:
    void fillAvailable() override;
    void refreshChosen() override;
    void readCriteria(FrmNieuweSelectieDef& criteria) override;
    void handBack(FrmNieuweSelectieDef& criteria) override;
    void moveRight() override;
    void moveLeft() override;
    QString availableText(const QString& chosenText) const override;
    void afterLoad() override;

private:
    void slide(bool in);
    // Moves the marked groups across with the tag of the three check boxes.
    void addWithLevels();

    QWidget* picNiveau;
    QLabel* lbl2;
    QCheckBox* chkEenvoudig;
    QCheckBox* chkGemiddeld;
    QCheckBox* chkMoeilijk;
    QPushButton* btNiveauOK;
    bool m_niveauOpen = false;
};

class FrmSelecteerSelectieAfbeeldingen : public CriteriaPicker {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmSelecteerSelectieAfbeeldingen";
    FrmSelecteerSelectieAfbeeldingen();

    void lstAfbeeldingen_Click();
    void lstSelectie_Click();
    void img1_Click();
    void img2_Click();

    // Read by tests.
    QLabel* thumbnail(int side) const { return side == 1 ? img1 : img2; }
    QString thumbnailPath(int side) const { return side == 1 ? m_path1 : m_path2; }

protected:
    void fillAvailable() override;
    void refreshChosen() override;
    void readCriteria(FrmNieuweSelectieDef& criteria) override;
    void handBack(FrmNieuweSelectieDef& criteria) override;
    void moveRight() override;
    void moveLeft() override;
    void WerkKnoppenBij() override;
    bool fillsAtLoad() const override { return false; }
    void afterLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows the picture of the entry in a preview box, fitted without enlarging; a picture that is gone (no path)
    // shows nothing.
    void ToonMiniatuur(int side, qint32 pictureID);
    void move(plat::ItemList& from, plat::ItemList& to, int toSide);

    QWidget* pic1;
    QLabel* img1;
    QWidget* pic2;
    QLabel* img2;
    QString m_path1, m_path2;
};

} // namespace zv
