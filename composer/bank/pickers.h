#pragma once
// The question editor's three pickers: subjects, groups (each with a level) and pictures of the question. Each
// shows the available records on the left and the chosen ones on the right, moves entries between them with two
// arrow buttons (or Alt+Right and Alt+Left), and on "OK" hands the chosen list to the editor that is open then
// (a new editor is opened for it when none is). "Beheer" opens the management window of the same records; every
// activation refills the lists, so records added, renamed or deleted there show at once. A record stands at most
// once in the two lists together.
#include "platform/widgets/windows.h"

#include <QSize>
#include <QString>

#include <functional>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QWidget;

namespace plat {
class ItemList;
class ItemListInterface;
} // namespace plat

namespace zv {

class FrmVraag;

// What sets one picker's records apart: where the available ones come from, how the chosen names are renewed,
// and the editor's lists it reads and hands back.
struct PickerKind {
    QString name;
    QString caption;
    QString management; // the window "Beheer" opens
    std::function<void(plat::ItemListInterface&)> fill;
    std::function<void(plat::ItemListInterface&)> refresh;
    void (FrmVraag::*read)(plat::ItemList&) const;
    void (FrmVraag::*update)(const plat::ItemList&);
};

// What the three pickers share: the two lists, the arrows, "Beheer", "Annuleren" and "OK".
class PickerWindow : public plat::Form {
    Q_OBJECT
public:
    void btAdd_Click();
    void btRemove_Click();
    void btBeheer_Click();
    void btAnnuleren_Click();
    void btOK_Click();

    // Refills the available list from the bank, drops chosen records that no longer exist (and a record chosen
    // twice), leaves out of the available list what is chosen, and renews the chosen names.
    void VulBeschikbaar();
    // Which arrows and whether "OK" can be used.
    virtual void WerkKnoppenBij();

    plat::ItemList& available() const { return *m_available; }
    plat::ItemList& chosen() const { return *m_chosen; }

protected:
    explicit PickerWindow(PickerKind kind);

    // Builds Frame1 with the two lists (`listHeight` pixels high) and the arrows, `extraHeight` pixels of room
    // below the lists, and the three buttons under the frame; sizes the window to fit. With chosenInBox the chosen
    // list stands in a borderless picture box of its own size, which is returned.
    QWidget* buildControls(const QString& availableName, bool severalAtOnce, int listHeight, int extraHeight,
                           bool chosenInBox);

    // The arrows' work: move the selected entries across.
    virtual void moveRight();
    virtual void moveLeft();
    // A move that leaves the chosen list gives back the entry's text without what the choice added to it.
    virtual QString availableText(const QString& chosenText) const { return chosenText; }

    void onLoad() override;
    void onActivate() override;
    // The first steps of loading; the group picker also refills its lists here.
    virtual void afterLoad() {}

    QGroupBox* Frame1 = nullptr;
    QLabel* lbl0 = nullptr;
    QListWidget* lstAvailable = nullptr;
    QPushButton* btAdd = nullptr;
    QPushButton* btRemove = nullptr;
    QLabel* lbl1 = nullptr;
    QListWidget* lstSelectie = nullptr;
    QPushButton* btBeheer = nullptr;
    QPushButton* btAnnuleren = nullptr;
    QPushButton* btOK = nullptr;
    plat::ItemList* m_available = nullptr;
    plat::ItemList* m_chosen = nullptr;

private:
    PickerKind m_kind;
    QSize m_innerTwips;
};

class FrmSelecteerOnderwerpen : public PickerWindow {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmSelecteerOnderwerpen";
    FrmSelecteerOnderwerpen();
};

class FrmSelecteerGroepen : public PickerWindow {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmSelecteerGroepen";
    FrmSelecteerGroepen();

    void btNiveauOK_Click();
    void WerkKnoppenBij() override;

    // Read by tests.
    QWidget* levelPanel() const { return picNiveau; }

protected:
    void moveRight() override;
    void moveLeft() override;
    QString availableText(const QString& chosenText) const override;
    void afterLoad() override;

private:
    void slidePanel(bool in);

    QWidget* picGeselecteerd;
    QWidget* picNiveau;
    QLabel* lbl2;
    QRadioButton* optEenvoudig;
    QRadioButton* optGemiddeld;
    QRadioButton* optMoeilijk;
    QPushButton* btNiveauOK;
};

class FrmSelecteerAfbeeldingen : public PickerWindow {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmSelecteerAfbeeldingen";
    FrmSelecteerAfbeeldingen();

    void lstAfbeeldingen_Click();
    void lstSelectie_Click();
    void img1_Click();
    void img2_Click();
    void WerkKnoppenBij() override;

    // Read by tests.
    QLabel* thumbnail(int side) const { return side == 1 ? img1 : img2; }
    QString thumbnailPath(int side) const { return side == 1 ? m_path1 : m_path2; }

protected:
    void moveRight() override;
    void moveLeft() override;
    void afterLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Side 1 is the available list, side 2 the chosen one.
    void ToonMiniatuur(int side, qint32 pictureID);
    void clearThumbnail(int side);
    void listClicked(int side);
    void moveAcross(int fromSide);

    QWidget* pic1;
    QLabel* img1;
    QWidget* pic2;
    QLabel* img2;
    QString m_path1, m_path2;
    qint16 m_size1 = 100, m_size2 = 100;
};

} // namespace zv
