#pragma once
// frmZV: ZV's main window. It holds every other window as a child window, carries the menu bar with all
// commands and the window list, and owns the database commands (choose, back up, make a new empty bank).
#include "platform/widgets/windows.h"

#include <QPixmap>
#include <QString>

class QAction;
class QMenu;

namespace zv {

class FrmZV : public plat::MdiMainWindow {
    Q_OBJECT
public:
    FrmZV();
    ~FrmZV() override;

    // The placeholder picture shown where a picture file cannot be loaded.
    QPixmap EmptyPic() const;

    // The background colour of the client area (backColor(), setBackColor()) is the number stored in
    // [Default] Background.

    // Chooses and opens a question bank; see the database choice. FromActivate: the first activation (the
    // configured path is opened without a dialog). IgnoreCancel (the menu): a successful choice is written
    // to zv.ini, the caches are reloaded and the user is told.
    void SelecteerDB(bool FromActivate, bool IgnoreCancel);

    // Makes a new empty question bank from the template under a name the user chooses; DBName receives
    // the chosen file. Returns 0, 32755 (cancelled) or the failing error number. When DBName is
    // session().DatabasePath itself, the new bank is opened and the caches loaded here.
    int NieuweDB(QString& DBName);

    // Reloads every cache after a change of database.
    void GebruikDB();

    // The first activation's work (runs once): opens the configured bank or runs the first-run flow, loads
    // the caches and shows the start logo.
    void runFirstActivation();
    bool FirstActivation() const { return m_firstActivation; }

    // Whether the first activation starts by itself when the window becomes active (tests switch it off and
    // call runFirstActivation themselves).
    static void setStartOnActivation(bool on);

    // The menu command of the action with this object name (tests and other windows drive the menu).
    QAction* menuAction(const QString& objectName) const;
    // The pop-up window list ("Actieve schermen").
    QMenu* windowListMenu() const { return m_menuSchermen; }

    // Enables the menu items whose windows are registered (windows come with their own modules).
    void updateWindowCommands();

    // The menu commands.
    void menuSelecteerDatabank_Click();
    void menuBackupDatabank_Click();
    void menuNieuweDatabank_Click();
    void menuEinde_Click();
    void menuNieuweVraag_Click();
    void menuInformatie_Click();
    void showChildWindow(const QString& formName);

protected:
    void onActivate() override;
    void onUnload(bool& cancel) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildMenus();
    QAction* addWindowItem(QMenu* menu, const QString& name, const QString& caption, const QString& tag,
                           const QString& formName);
    void EersteStart();
    bool mayChangeDatabase(int limit) const;
    void reportOpenFailure(int result);
    void reopenAfterFailure(const QString& previousPath);

    bool m_firstActivation = true;
    bool m_firstActivationStarted = false;
    QMenu* m_menuSchermen = nullptr;
    QList<QPair<QAction*, QString>> m_windowItems;
};

// The menu captions of the main window's menu bar, in order (for the access keys and tests).
QStringList mainMenuTitles();

// Tells the user why OpenQuestionBank gave `result` for the bank at session().DatabasePath: one message
// of section "Main" per kind of failure, titled with the main window's caption.
void showOpenFailure(int result);

} // namespace zv
