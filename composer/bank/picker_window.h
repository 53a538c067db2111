#pragma once
// The picker window that the question editor and the criteria window both use to choose subjects, groups or
// pictures: the available records on the left ("Beschikbaar"), the chosen ones on the right ("Geselecteerd"), two
// arrows that move the marked entries across, "Annuleren" and "OK". Every activation makes the two lists agree with
// the bank: records deleted meanwhile go, renamed ones show their new names, and what is chosen is not available.
//
// A family of pickers (the editor's, the criteria window's) gives what is its own: where the chosen list is read
// from at load and handed to on "OK", the "Beheer" button, its look, and whether its arrows follow the marks or the
// clicks. Each picker gives its records, its sizes and its switches. The group pickers share the level panel that
// slides over the chosen list (GroupPickerWindow), the picture pickers the thumbnail of the entry chosen in each
// list (PicturePickerWindow).
//
// The arrows belong to PickerWindow alone: when each can be used is decided in one place ("The arrows" in
// picker_window.cpp) from the lists, the level panel and the presses; the pickers only say how entries move.
#include "platform/widgets/windows.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

class QAbstractButton;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

namespace common {
class FrmImage;
}

namespace plat {
class ItemList;
class ItemListInterface;
} // namespace plat

namespace zv {

// Where the controls stand, in twips.
struct PickerLayout {
    QRect frame;
    QRect availableLabel, availableList, addArrow, removeArrow;
    // With a box, the chosen list (and the heading when headingInBox) stands inside it, placed within the box.
    QRect chosenBox;
    bool headingInBox = false;
    QRect chosenLabel, chosenList;
    QRect beheer, annuleren, ok; // "Beheer" only in a family with a management window
    QSize inner;                 // the window's inner size
};

// What a family of pickers adds to the window.
struct PickerFamily {
    // The chosen list is read at load and handed back on "OK".
    std::function<void(plat::ItemList&)> read;
    std::function<void(plat::ItemList&)> handBack;
    QString management;                  // the window "Beheer" opens; no such button without one
    void (*setFont)(QWidget*) = nullptr; // the window's font, when it is not the program's own
    // The arrows follow the marks of the lists as they change; else they are decided when a list is clicked.
    bool arrowsFollowMarks = false;
    bool altArrows = false;          // Alt+Right and Alt+Left act as the arrows while these can be used
    bool dropsSecondEntries = false; // a record chosen twice keeps only its first entry
};

struct PickerSetup {
    QString name, caption;
    QString availableName; // the available list's control
    // Where the records come from: the available list is filled with all, the chosen names are renewed (a group
    // picker lists the groups itself).
    std::function<void(plat::ItemListInterface&)> fill{}, refresh{};
    PickerLayout layout;
    bool doubleClicks = false; // a double click moves an entry as its arrow does
    bool fillsAtLoad = false;  // else the activation that follows the load fills the lists
    PickerFamily family;
};

class PickerWindow : public plat::Form {
    Q_OBJECT
public:
    // The two lists: the entries of the available one go across with the add arrow, those of the chosen one with
    // the remove arrow.
    enum class Side { Available, Chosen };

    void btAdd_Click();
    void btRemove_Click();
    void btBeheer_Click();
    void btAnnuleren_Click();
    void btOK_Click();

    // Refills the available list from the bank, drops chosen records that no longer exist, leaves out of the
    // available list what is chosen, and renews the chosen names.
    void VulBeschikbaar();
    // Decides which arrows can be used from the lists and the level panel as they stand (and whether "OK" can).
    void WerkKnoppenBij();

    plat::ItemList& available() const { return *m_available; }
    plat::ItemList& chosen() const { return *m_chosen; }
    // The panel that asks for the level of the groups being chosen; none but in a group picker.
    virtual QWidget* levelPanel() const { return nullptr; }

protected:
    explicit PickerWindow(PickerSetup setup);

    // The arrows' work: move the marked entries across.
    virtual void moveRight();
    virtual void moveLeft();
    // A move that leaves the chosen list gives back the entry's text without what the choice added to it.
    virtual QString availableText(const QString& chosenText) const { return chosenText; }
    // The first steps of loading, before the chosen list is read.
    virtual void prepareLoad() {}
    // What "OK" completes before the chosen list is handed back.
    virtual void completeChoice() {}
    // Whether "OK" can be used now.
    virtual bool okUsable() const { return true; }
    // A click chose the entry in `row` of that side's list (in a picker of one entry at a time).
    virtual void entryChosen(Side /*side*/, int /*row*/) {}

    // The one way to set the arrows: whether the add and the remove arrow can be used.
    void setArrows(bool add, bool remove);

    // Moves every marked entry of `from`, from the last to the first, to `to` with the text `textOf` gives.
    static void moveMarked(plat::ItemList& from, plat::ItemList& to,
                           const std::function<QString(const QString&)>& textOf);
    static bool hasMarks(const plat::ItemList& list);
    plat::ItemList& listOf(Side side) const { return side == Side::Available ? *m_available : *m_chosen; }

    void onLoad() override;
    void onActivate() override;

    QGroupBox* Frame1 = nullptr;
    QLabel* lbl0 = nullptr;
    QListWidget* lstAvailable = nullptr;
    QWidget* picGeselecteerd = nullptr; // the box around the chosen list, where there is one
    QLabel* lbl1 = nullptr;
    QListWidget* lstSelectie = nullptr;
    QPushButton* btBeheer = nullptr;
    QPushButton* btAnnuleren = nullptr;
    QPushButton* btOK = nullptr;
    plat::ItemList* m_available = nullptr;
    plat::ItemList* m_chosen = nullptr;

private:
    void buildControls();
    void connectControls();

    // The arrows' rules (picker_window.cpp, "The arrows").
    bool oneAtATime() const;
    bool levelPanelShows() const;
    void marksChanged();
    void listClicked(Side side);
    void arrowsAfterPress(Side from);

    QPushButton* btAdd = nullptr;
    QPushButton* btRemove = nullptr;
    PickerSetup m_setup;
};

// A group picker: the add arrow opens a panel over the chosen list that asks for the level; the panel's "OK"
// moves the marked groups across with a level tag behind their names, the remove arrow closes it and moves nothing.
// It lists the groups and renews their names keeping the tags.
class GroupPickerWindow : public PickerWindow {
    Q_OBJECT
public:
    QWidget* levelPanel() const override { return picNiveau; }

protected:
    // `tag` is a level tag as the picker writes it behind a group name, its blank included: every tag it writes is
    // as long, and that many characters come off an entry that goes back.
    GroupPickerWindow(PickerSetup setup, const QString& tag);

    // The panel the picker built in picGeselecteerd, with the level controls and its "OK".
    void setLevelPanel(QWidget* panel, const QList<QAbstractButton*>& levels, QPushButton* ok);
    // Hides the level controls, slides the panel in and shows them again.
    void openLevelPanel();
    // Slides the panel out and moves the marked groups across with `tag` behind their names; the arrows follow.
    void addWithTag(const QString& tag);

    void moveLeft() override;
    QString availableText(const QString& chosenText) const override;
    void prepareLoad() override;

    QWidget* picNiveau = nullptr;
    QPushButton* btNiveauOK = nullptr;

private:
    // The steps are set one after another; the panel stands in place (left 0) or out of sight (left -132).
    void slideLevelPanel(bool in);
    void closeLevelPanel();

    QList<QAbstractButton*> m_levelControls;
    int m_tagLength;
};

// A picture picker: one entry is chosen in a list at a time and moves per press, and under each list a box shows
// the thumbnail of the entry chosen there; a click on a thumbnail shows the picture in the picture viewer.
class PicturePickerWindow : public PickerWindow {
    Q_OBJECT
public:
    void img1_Click();
    void img2_Click();

    // Read by tests.
    QLabel* thumbnail(Side side) const { return side == Side::Available ? img1 : img2; }
    QString thumbnailPath(Side side) const { return side == Side::Available ? m_availablePath : m_chosenPath; }

protected:
    // The thumbnail boxes under the available and the chosen list, in twips within Frame1.
    PicturePickerWindow(PickerSetup setup, const QRect& availableBox, const QRect& chosenBox);

    // Shows the picture of the entry in that side's box and remembers its file.
    virtual void ToonMiniatuur(Side side, qint32 pictureID) = 0;
    // The box of the side an entry left.
    virtual void emptyThumbnail(Side side) = 0;
    // Shows that side's remembered picture in the viewer.
    virtual void showInViewer(common::FrmImage& viewer, Side side) = 0;

    void moveRight() override;
    void moveLeft() override;
    void prepareLoad() override;
    void entryChosen(Side side, int row) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QWidget* thumbnailBox(Side side) const { return side == Side::Available ? pic1 : pic2; }
    QString& thumbnailPathOf(Side side) { return side == Side::Available ? m_availablePath : m_chosenPath; }

private:
    // Moves the chosen entry across and chooses it there, which shows its thumbnail on that side.
    void moveAcross(Side from);
    void thumbnailClicked(Side side);

    QWidget* pic1;
    QLabel* img1;
    QWidget* pic2;
    QLabel* img2;
    QString m_availablePath, m_chosenPath;
};

} // namespace zv
