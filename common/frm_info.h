#pragma once
// The information window, a borderless child window with two faces: the start-up logo, which closes itself
// 5000 ms after ShowLogo, and the information panel with the program version and the database in use.
//
// The window shows the running program's values (common::program(): ProgramVersion, the databasePath hook, the
// pictures) and tells the program's logo flag through the setLogoShowing hook, so MR runs it on its own values.
#include "platform/widgets/windows.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace common {

class FrmInfo : public plat::Form {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmInfo";
    static constexpr int LogoMilliseconds = 5000;
    FrmInfo();

    // The start-up logo for 5000 ms (LogoShowing is set until the timer closes the window).
    Q_INVOKABLE void ShowLogo();
    // The information panel (stops the logo timer; LogoShowing is cleared).
    Q_INVOKABLE void ShowInfo();

    // Read by tests; the timer is fired by calling tmrLogo_Timer.
    QTimer* logoTimer() const { return tmrLogo; }
    bool showingLogo() const;
    bool showingInfo() const;
    QString versionLine() const;
    QLineEdit* databaseBox() const { return txtDatabase; }
    QPushButton* okButton() const { return btOK; }

public slots:
    // The logo timer fired: the logo is gone and the window closes.
    void tmrLogo_Timer();

protected:
    void onLoad() override;
    void onUnload(bool& cancel) override;

private:
    void sizeToPanelAndCentre(QWidget* panel);

    QTimer* tmrLogo;
    QLabel* picLogo;
    QWidget* picInfo;
    QLabel* versionLabel; // Label3(1)
    QLineEdit* txtDatabase;
    QPushButton* btOK;
};

} // namespace common
