#pragma once
// The options window: the main window's background colour, the screen font, the print font and the browser
// program. Every choice is held (pending) in the window and shown there; "OK" applies all four at once,
// "Annuleren" (or closing the window) discards them.
#include "platform/widgets/windows.h"

class QEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace common {

class FrmOpties : public plat::Form {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmOpties";
    static constexpr quint32 DefaultColor = 0x00C0FFC0; // the background of the " >>" label
    FrmOpties();

    // The browser choice; also run by the browser start after a failed start, right after showing this window.
    void btSelecteerBrowser_Click();

    void btAchtergrond_Click();
    void lblDefaultColor_Click();
    void btSchermFont_Click();
    void btPrintFont_Click();
    void btOK_Click();
    void btAnnuleren_Click();

    // The pending values (read by tests).
    quint32 pendingBackColor() const { return m_backColor; }
    QFont pendingScreenFont() const;
    QFont pendingPrintFont() const;
    QString pendingBrowser() const { return m_browser; }
    QLineEdit* browserBox() const { return txtBrowser; }
    QLabel* defaultColorLabel() const { return lblDefaultColor; }
    QLabel* backColorLabel() const { return lblBackColor; }

protected:
    void onLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setPendingBackColor(quint32 bgr);
    void chooseFont(QLabel* sample);

    QPushButton* btAchtergrond;
    QLabel* lblDefaultColor;
    QLabel* lblBackColor;
    QPushButton* btSchermFont;
    QLabel* lblSchermFont;
    QPushButton* btPrintFont;
    QLabel* lblPrintFont;
    QPushButton* btSelecteerBrowser;
    QLineEdit* txtBrowser;
    QPushButton* btAnnuleren;
    QPushButton* btOK;

    quint32 m_backColor = 0;
    QString m_browser;
};

// Shows the options window (not modal) and starts its browser choice at once: what ZV does after a failed
// browser start (ZV's start-up installs it as the page writer's browser fall-back, common::html).
void showBrowserChoice();

// The pieces every program's options window is made of (MR's own window shows the colour and the browser only).
namespace options {

// The main window's present background colour (0x00BBGGRR); 0 without a main window.
quint32 mainBackColor();
// Gives the main window this background colour (nothing without a main window).
void setMainBackColor(quint32 bgr);

// A label in a box frame, its background drawn (a colour field or a font sample).
void makeBoxedLabel(QLabel* label);
// The boxed label's background colour (0x00BBGGRR).
void paintLabel(QLabel* label, quint32 bgr);
// True when the event is a click on the label: the left mouse button released over it.
bool isClickOn(QLabel* label, QObject* watched, QEvent* event);

// The browser choice: the open-file dialog for a program, "Applicaties" first, with the title as the program
// translates it. Returns the chosen program, or `current` when the user cancelled.
QString chooseBrowser(const QString& current, const QString& title);

} // namespace options

} // namespace common
