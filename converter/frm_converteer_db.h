#pragma once
// frmConverteerDB: ZV_DBConv's only window. The user picks a question bank with the drive, folder and file
// lists and presses "&Update" to convert it to the current schema; the logo gives way to a progress bar while
// the conversion runs, and every outcome is told in a message box.
#include "converter/id_map.h"
#include "platform/widgets/windows.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace dbconv {

class DriveList;
class FileList;
class FolderList;

class FrmConverteerDB : public plat::Form {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmConverteerDB";

    FrmConverteerDB();

    // The path without one trailing separator ("/" gives "", so a folder and a name join with one "/").
    QString SkipTrail(const QString& path) const;
    // Shows the progress (0 to 100) as the width of the bar and lets pending window events run.
    void SetProgress(double percentage);

    // True while a conversion runs (the window cannot be closed then).
    bool isConverting() const { return m_converting; }

    // Event handlers.
    void drvDB_Change();
    void dirDB_Change();
    void flsDB_Click();
    void flsDB_DblClick();
    void btConverteer_Click();
    void btSluiten_Click();

    QGroupBox* Frame1 = nullptr;
    QLabel* lbl[4] = {}; // lbl(1) to lbl(3)
    DriveList* drvDB = nullptr;
    FolderList* dirDB = nullptr;
    FileList* flsDB = nullptr;
    QLabel* imgLogo = nullptr;
    QGroupBox* frameProgress = nullptr;
    QWidget* picProgress = nullptr;
    QPushButton* btSluiten = nullptr;
    QPushButton* btConverteer = nullptr;

protected:
    void onLoad() override; // Form_Load
    void onUnload(bool& cancel) override;

private:
    void ConvertDatabase();
    void endConversion();

    int FullWidth = 0; // twips: the width of the bar at 100 %
    IDMap m_idMap;
    bool m_converting = false;
};

} // namespace dbconv
