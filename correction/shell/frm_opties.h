#pragma once
// MR's options window: the main window's background colour and the browser program. The choices are held in the
// window until "OK" applies both (the browser is written to mr.ini at once, the colour at exit); "Annuleren" or
// closing the window drops them.
#include "platform/widgets/windows.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace mr {

class FrmOpties : public plat::Form {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmOpties";
    // The background of the " >>" label: red 255, green 224, blue 192.
    static constexpr quint32 DefaultColor = 0x00C0E0FF;

    FrmOpties();

    void btAchtergrond_Click();
    void lblDefaultColor_Click();
    void btSelecteerBrowser_Click();
    void btOK_Click();
    void btAnnuleren_Click();

    // The colour and browser chosen so far (read by tests).
    quint32 chosenBackColor() const { return m_backColor; }
    QString chosenBrowser() const { return m_browser; }
    QLineEdit* browserBox() const { return txtBrowser; }
    QLabel* defaultColorLabel() const { return lblDefaultColor; }
    QLabel* backColorLabel() const { return lblBackColor; }

protected:
    void onLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setBackColor(quint32 bgr);

    QPushButton* btAchtergrond;
    QLabel* lblDefaultColor;
    QLabel* lblBackColor;
    QPushButton* btSelecteerBrowser;
    QLineEdit* txtBrowser;
    QPushButton* btAnnuleren;
    QPushButton* btOK;
    quint32 m_backColor = 0;
    QString m_browser;
};

} // namespace mr
