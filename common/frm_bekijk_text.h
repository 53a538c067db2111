#pragma once
// The text viewer: a child window that shows a read-only text (which can be selected and copied) under a given
// title. Its user calls ShowTitle, ShowText and then shows it.
#include "platform/widgets/windows.h"

class QPlainTextEdit;
class QPushButton;

namespace common {

class FrmBekijkText : public plat::Form {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmBekijkText";
    FrmBekijkText();

    void ShowTitle(const QString& text);
    // Lines separated by CR LF.
    void ShowText(const QString& text);

    QPlainTextEdit* textBox() const { return txtShowText; }
    QPushButton* closeButton() const { return btSluiten; }

protected:
    void onLoad() override;
    void onResize() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPlainTextEdit* txtShowText;
    QPushButton* btSluiten;
};

} // namespace common
