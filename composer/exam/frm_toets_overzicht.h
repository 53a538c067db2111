#pragma once
// frmToetsOverzicht, the list of stored test designs: shows the chosen design's title and leads to its editing
// ("Inhoud", only while it has no versions), to its versions ("Versies"), or deletes it ("Verwijderen", only while
// it has no versions).
#include "platform/widgets/windows.h"

class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace plat {
class ItemList;
}

namespace zv {

class FrmToetsOverzicht : public plat::Form {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmToetsOverzicht";
    // How often "Versies" hands the design over to the versions window before it gives up (the window takes it
    // as soon as its list is filled, at its first activation).
    static constexpr int HandOverAttempts = 50;

    FrmToetsOverzicht();

    void lstToetsen_Click();
    void btInhoud_Click();
    void btVersies_Click();
    void btVerwijderen_Click();

    plat::ItemList* list() const { return m_list; }

protected:
    void onLoad() override;
    void onActivate() override;

private:
    // The TestID of the chosen design, or 0 when none is chosen.
    qint32 chosenTestID() const;
    // False (after telling the user about a failure) unless the chosen design has no versions.
    bool hasNoVersions(qint32 testID, const QString& what);
    void disableButtons();

    QListWidget* lstToetsen;
    plat::ItemList* m_list;
    QPushButton* btInhoud;
    QPushButton* btVersies;
    QPushButton* btVerwijderen;
    QPlainTextEdit* txtTitel;
};

} // namespace zv
