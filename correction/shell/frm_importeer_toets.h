#pragma once
// frmImporteerToets, "Merabel - Importeer uit Zolvano": a modal dialog that takes a test design with all its
// versions out of a question bank and makes it a test of MR's database. The bank is chosen with the place, folder
// and file lists (starting in the folder of ZV's current bank, from zv.ini), its designs that have versions are
// listed, and "Importeer" stores the chosen one as one whole. The new test's ID goes out with `imported`: the test
// list that shows the dialog takes it as its NewToetsID and opens the test in the answer-key editor.
#include "correction/store/bank_import.h"
#include "platform/widgets/windows.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace plat {
class ItemList;
}

namespace mr {

class DriveList;
class FileList;
class FolderList;

class FrmImporteerToets : public plat::Form {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmImporteerToets";

    FrmImporteerToets();
    ~FrmImporteerToets() override;

    // Handlers.
    void drvDB_Change();
    void dirDB_Change();
    void flsDB_Click();
    void lstToetsen_Click();
    void lstToetsen_DblClick();
    void btImporteer_Click();
    void btAnnuleren_Click();

    // Lists the designs with versions of the chosen file, after checking it.
    void LaadBronToetsen();
    // Imports the design with this ID (the chosen entry's) and closes the dialog when it is done.
    void ImporteerToets(qint32 testID);

    // Read by tests.
    DriveList* driveList() const { return drvDB; }
    FolderList* folderList() const { return dirDB; }
    FileList* fileList() const { return flsDB; }
    plat::ItemList* designs() const { return m_designs; }
    QPushButton* importButton() const { return btImporteer; }

signals:
    // A test was made of the chosen design, with this ID; the dialog closes right after.
    void imported(qint32 newID);

protected:
    void onLoad() override;
    void onUnload(bool& cancel) override;

private:
    void emptyDesigns();

    DriveList* drvDB;
    FolderList* dirDB;
    FileList* flsDB;
    QListWidget* lstToetsen;
    QPushButton* btImporteer;
    QPushButton* btAnnuleren;
    plat::ItemList* m_designs;
    bank::SourceBank m_bank;
};

} // namespace mr
