#pragma once
// frmToetsExemplaren ("Toets - versies"): the designs and their versions. Makes a new, shuffled version of the
// chosen design, deletes a version, and writes the chosen version with the chosen profile: a preview of the test,
// the printable test or answer sheet (as chosen in the print dialog), or the test saved as an HTML file with its
// pictures in the data folder "HTML".
#include "composer/exam/exam_forms.h"
#include "composer/exam/pages.h"
#include "composer/store/exam_records.h"
#include "platform/widgets/windows.h"

class QComboBox;
class QListWidget;
class QPushButton;

namespace plat {
class ItemList;
}

namespace zv {

class FrmToetsExemplaren : public plat::Form {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmToetsExemplaren";
    FrmToetsExemplaren();

    // Set by the print dialog: 0 cancelled, 1 the test, 2 + options the answer sheet (options: 1 the remarks,
    // 2 the question texts, 4 the pictures).
    qint16 PrintMode = 0;
    qint16 PrintNumber = 0;

    // Chooses the design at this position of TestDefCache in the design list (as a choice there does); false while
    // the list does not hold it (it is filled when the window is activated).
    bool chooseDesign(int cacheIndex);

    // The test page of the chosen version, with the chosen profile current: the print form (printForm) or the
    // preview; the answer sheet with the parts asked for. Each returns the page's path, or "" when no page was
    // written (the user has been told why).
    QString SchrijfToetsHTML(const QString& progressTitle, bool printForm);
    QString SchrijfAntwoordbladHTML(const QString& progressTitle, bool withQuestionText, bool withRemarks,
                                    bool withPictures);

    // Handlers.
    void cmbOntwerpen_Click();
    void lstVersies_Click();
    void cmbToetsProfielen_Click();
    void btNieuweVersie_Click();
    void btVerwijderen_Click();
    void btVoorbeeld_Click();
    void btAfdrukken_Click();
    void btBewaren_Click();
    void btOK_Click();

    // Read by tests.
    const TestDef& design() const { return m_design; }
    const TestVersion& version() const { return m_version; }
    plat::ItemList* designList() const { return m_designs; }
    plat::ItemList* versionList() const { return m_versions; }
    plat::ItemList* profileList() const { return m_profiles; }

protected:
    void onLoad() override;
    void onActivate() override;
    void onUnload(bool& cancel) override;

private:
    void renewButtons();
    // Makes the profile the list shows current, as every output does first.
    void loadChosenProfile();
    // Loads the chosen version into m_version: 0, or why it could not be read.
    int loadChosenVersion();
    QString versionText() const;
    // Loads the chosen version and writes one page of it on a page of its own under the progress window; the page's
    // path, or "" when no page was written (the user told why, unless the window is closing).
    using VersionPageWriter =
        std::function<bool(common::html::Page&, const TestDef&, const TestVersion&, const PageProgress&)>;
    QString writeVersionPage(const QString& progressTitle, const VersionPageWriter& write);
    void saveAsHtml();
    // Runs a long output handler with the window marked busy, then closes the window if that was asked meanwhile.
    template <class F>
    void busy(F&& work);

    QComboBox* cmbOntwerpen;
    plat::ItemList* m_designs;
    QListWidget* lstVersies;
    plat::ItemList* m_versions;
    QPushButton* btNieuweVersie;
    QPushButton* btVerwijderen;
    QComboBox* cmbToetsProfielen;
    plat::ItemList* m_profiles;
    QPushButton* btBewaren;
    QPushButton* btVoorbeeld;
    QPushButton* btAfdrukken;
    QPushButton* btOK;

    TestDef m_design;
    TestVersion m_version;
    bool m_busy = false;
    DeferredClose m_close;
};

} // namespace zv
