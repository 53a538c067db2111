#pragma once
// frmBeheerAfbeeldingen, "Beheer afbeeldingen": the picture catalogue of the bank. Each entry names a picture
// file on disk (its full path; the file is never copied, moved or deleted here) with a name, a remark and a
// print size in percent. The window adds an entry from a chosen file, changes or deletes one that no question
// uses, previews it fitted into a box and shows it at natural or print size in the picture viewer.
//
// The file dialogs start in the folder "plaatjes" of the data folder, made when missing.
#include "platform/widgets/windows.h"

#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

namespace plat {
class ItemList;
}

namespace zv {

class FrmBeheerAfbeeldingen : public plat::Form {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmBeheerAfbeeldingen";
    static constexpr int NameLength = 20;
    FrmBeheerAfbeeldingen();

    void lstAfbeeldingen_Click();
    void btNieuw_Click();
    void btSelect_Click();
    void btWijzigen_Click();
    void btBewaren_Click();
    void btAnnuleren_Click();
    void btVerwijderen_Click();
    void btZien_Click();
    void imgAfbeelding_Click();
    void btEinde_Click();

    // Shows a picture file in the preview, fitted and centred, and holds its path.
    void ToonAfbeelding(const QString& path);
    // Edit mode on (an entry is entered or changed) or off (browsing).
    void ZetBewerkModus(bool on);

    // Read by tests.
    QString heldPath() const { return m_heldPath; }
    bool isNewPicture() const { return m_newPicture; }
    bool isEditMode() const { return m_editMode; }
    plat::ItemList& list() const { return *m_list; }
    QLabel* preview() const { return imgAfbeelding; }
    QWidget* previewBox() const { return picAfbeelding; }

protected:
    void onLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void txtNaam_Change();
    void clearShown();
    qint32 selectedID() const;
    int printSize() const;
    QString pictureFolder() const;

    QLabel* lbl0;
    QListWidget* lstAfbeeldingen;
    QGroupBox* Frame1;
    QWidget* picAfbeelding;
    QLabel* imgAfbeelding;
    QPushButton* btSelect;
    QPushButton* btNieuw;
    QPushButton* btWijzigen;
    QPushButton* btVerwijderen;
    QLabel* lblGrootte;
    QPushButton* btZien;
    QLabel* lblSize;
    QScrollBar* scrSize;
    QPushButton* btBewaren;
    QPushButton* btAnnuleren;
    QPushButton* btEinde;
    QLabel* lbl1;
    QLineEdit* txtNaam;
    QLabel* lbl2;
    QPlainTextEdit* txtOpmerking;
    plat::ItemList* m_list;

    QString m_heldPath;
    bool m_newPicture = false;
    bool m_editMode = false;
};

// The folder the picture dialogs start in: "plaatjes" in the data folder (made when missing).
QString picturesFolder();

} // namespace zv
