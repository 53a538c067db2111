/*
 * Lets the user pick a stored design, make and delete its versions, and turn the chosen version
 * into an HTML page under the chosen profile for preview, printing or saving. The design list
 * carries indexes into TestDefCache, the version list carries version numbers, and the chosen
 * design and the last loaded version are kept in m_design and m_version. Every page-writing
 * handler runs through busy(), which marks the window busy with BusyGuard, disables the buttons,
 * and afterwards either carries out a close asked meanwhile or rereads the chosen design.
 * writeVersionPage loads the version, writes it under a progress window and reports failures only
 * once that window has gone.
 */
#include "composer/exam/frm_toets_exemplaren.h"

#include "common/access_keys.h"
#include "common/frm_progress.h"
#include "common/messages.h"
#include "common/program_context.h"
#include "common/window_helpers.h"
#include "composer/exam/frm_print_settings.h"
#include "composer/exam/frm_toets_ontwerp.h"
#include "composer/exam/html.h"
#include "composer/exam/pages.h"
#include "composer/exam/versions.h"
#include "composer/store/caches.h"
#include "composer/store/exam_store.h"
#include "platform/core/errors.h"
#include "platform/core/files.h"
#include "platform/core/folders.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/lists.h"
#include "platform/widgets/ui.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace zv {

namespace {

// The first text shown by the progress window while a version is being read.
const QString kReading = QStringLiteral("Inlezen van gegevens.");

// Answer-sheet options as PrintMode counts them above 2.
constexpr int kRemarks = 1;
// These must match the values FrmPrintSettings uses to build PrintMode, since btAfdrukken_Click
// decodes that number with them.
constexpr int kQuestionText = 2;
constexpr int kPictures = 4;

// The folder of a saved test: the design's name without punctuation and blanks; a name that keeps nothing but
// full stops would name the data folder itself or the one above it, and gives "Toets".
QString saveFolderName(const QString& designName)
{
    // An empty result also comes to "Toets", because the loop finds no character that is not a
    // full stop; for example, a cleaned ".." gives "Toets".
    const QString clean = common::CleanName(designName);
    for (const QChar c : clean)
        if (c != QLatin1Char('.'))
            return clean;
    return QStringLiteral("Toets");
}

// True when `path` (an existing folder) lies inside `base`, links resolved.
bool liesUnder(const QString& path, const QString& base)
{
    // canonicalFilePath is empty for a path that does not exist, so a folder that could not be
    // made never counts as inside.
    const QString inner = QFileInfo(path).canonicalFilePath();
    const QString outer = QFileInfo(base).canonicalFilePath();
    // The added slash stops a sibling such as "HTML2" from matching "HTML", and makes the base
    // itself not count as inside it.
    return !inner.isEmpty() && !outer.isEmpty() && inner.startsWith(outer + QLatin1Char('/'));
}

} // namespace

FrmToetsExemplaren::FrmToetsExemplaren() : plat::Form(QString::fromLatin1(Name))
{
    setCaption(QStringLiteral("Toets - versies"));
    const plat::ControlBuilder ui(this);

    auto* frInhoud = ui.add<QGroupBox>(QStringLiteral("Frame1"), {120, 60, 6720, 2820}, QStringLiteral(" Inhoud "));
    const plat::ControlBuilder inhoud = ui.in(frInhoud);
    cmbOntwerpen = inhoud.add<QComboBox>(QStringLiteral("cmbOntwerpen"), {120, 300, 4200, 315});
    m_designs = new plat::ItemList(cmbOntwerpen, true);
    inhoud.add<QLabel>(QStringLiteral("Label1"), {120, 720, 2400, 255}, QStringLiteral("Bestaande versies"));
    lstVersies = inhoud.add<QListWidget>(QStringLiteral("lstVersies"), {120, 960, 4200, 1710});
    m_versions = new plat::ItemList(lstVersies, false);
    btNieuweVersie = inhoud.add<QPushButton>(QStringLiteral("btNieuweVersie"), {4440, 300, 2160, 375},
                                             QStringLiteral("Maak nieuwe versie"), common::kHotTag);
    btVerwijderen = inhoud.add<QPushButton>(QStringLiteral("btVerwijderen"), {4440, 780, 2160, 375},
                                            QStringLiteral("Verwijder versie"), common::kHotTag);

    auto* frUitvoer =
        ui.add<QGroupBox>(QStringLiteral("Frame2"), {120, 3000, 6720, 1380}, QStringLiteral(" Uitvoer versie "));
    const plat::ControlBuilder uitvoer = ui.in(frUitvoer);
    uitvoer.add<QLabel>(QStringLiteral("Label2"), {120, 300, 1200, 255}, QStringLiteral("Profiel"));
    cmbToetsProfielen = uitvoer.add<QComboBox>(QStringLiteral("cmbToetsProfielen"), {1320, 270, 3000, 315});
    m_profiles = new plat::ItemList(cmbToetsProfielen, false);
    btBewaren = uitvoer.add<QPushButton>(QStringLiteral("btBewaren"), {120, 840, 2040, 375},
                                         QStringLiteral("Bewaren als HTML"), common::kHotTag);
    btVoorbeeld = uitvoer.add<QPushButton>(QStringLiteral("btVoorbeeld"), {2280, 840, 2040, 375},
                                           QStringLiteral("Voorbeeld"), common::kHotTag);
    btAfdrukken = uitvoer.add<QPushButton>(QStringLiteral("btAfdrukken"), {4440, 840, 2160, 375},
                                           QStringLiteral("Afdrukken"), common::kHotTag);
    btOK = ui.add<QPushButton>(QStringLiteral("btOK"), {5640, 4500, 1200, 375}, QStringLiteral("OK"), common::kHotTag);
    // Everything but OK waits for a design, a version and a profile to be chosen.
    for (QPushButton* b : {btNieuweVersie, btVerwijderen, btBewaren, btVoorbeeld, btAfdrukken})
        b->setEnabled(false);

    setTabChain({cmbOntwerpen, lstVersies, btNieuweVersie, btVerwijderen, cmbToetsProfielen, btBewaren, btVoorbeeld,
                 btAfdrukken, btOK});

    connect(m_designs, &plat::ItemList::clicked, this, [this] { cmbOntwerpen_Click(); });
    connect(m_versions, &plat::ItemList::clicked, this, [this] { lstVersies_Click(); });
    connect(m_profiles, &plat::ItemList::clicked, this, [this] { cmbToetsProfielen_Click(); });
    connect(btNieuweVersie, &QPushButton::clicked, this, &FrmToetsExemplaren::btNieuweVersie_Click);
    connect(btVerwijderen, &QPushButton::clicked, this, &FrmToetsExemplaren::btVerwijderen_Click);
    connect(btVoorbeeld, &QPushButton::clicked, this, &FrmToetsExemplaren::btVoorbeeld_Click);
    connect(btAfdrukken, &QPushButton::clicked, this, &FrmToetsExemplaren::btAfdrukken_Click);
    connect(btBewaren, &QPushButton::clicked, this, &FrmToetsExemplaren::btBewaren_Click);
    connect(btOK, &QPushButton::clicked, this, &FrmToetsExemplaren::btOK_Click);
}

// ---- Load, activation, close -----------------------------------------------------------------------------

void FrmToetsExemplaren::onLoad()
{
    common::TranslateForm(this);
    common::setFixedInnerSizeTwips(this, 6960, 4980);
    common::PlaceRandomly(this);
    common::AssignAccessKeys(this, common::kHotTag);
}

void FrmToetsExemplaren::onActivate()
{
    if (m_busy)
        return; // a page is being written from the present choice
    // Both lists are refilled on each activation, so designs and profiles changed in other windows
    // show up here.
    FillTestDefList(*m_designs);
    FillProfileList(*m_profiles);
    // With no design chosen, the first one is taken, so a version can be made without a click.
    if (m_designs->currentRow() < 0 && m_designs->count() > 0)
        m_designs->setCurrentRow(0);
    renewButtons();
}

void FrmToetsExemplaren::onUnload(bool& cancel)
{
    // While a page is being written the close is refused and remembered; busy() closes the window
    // once the handler ends.
    m_close.onUnload(m_busy, cancel);
}

bool FrmToetsExemplaren::chooseDesign(int cacheIndex)
{
    if (m_busy)
        return false;
    // Rows are found by their cache index; false when busy or when that design is not in the list.
    const int row = m_designs->findData(cacheIndex);
    if (row < 0)
        return false;
    m_designs->setCurrentRow(row);
    return true;
}

template <class F>
void FrmToetsExemplaren::busy(F&& work)
{
    if (m_busy)
        return;
    {
        // The guard's scope ends before closeIfAsked, so the busy flag is already false when a
        // remembered close is carried out.
        BusyGuard guard(m_busy);
        // With the flag set, renewButtons disables every button but OK for the whole handler.
        renewButtons();
        work();
    }
    if (m_close.closeIfAsked(this))
        return;
    // A design chosen while the page was written is read now.
    cmbOntwerpen_Click();
}

// ---- Choices -----------------------------------------------------------------------------------------------

void FrmToetsExemplaren::renewButtons()
{
    // Output and deletion need a chosen version and a chosen profile; a new version needs only a
    // design.
    const bool output = !m_busy && m_versions->currentRow() >= 0 && m_profiles->currentRow() >= 0;
    btVoorbeeld->setEnabled(output);
    btAfdrukken->setEnabled(output);
    btBewaren->setEnabled(output);
    btVerwijderen->setEnabled(output);
    btNieuweVersie->setEnabled(!m_busy && m_designs->currentRow() >= 0);
}

void FrmToetsExemplaren::cmbOntwerpen_Click()
{
    if (m_busy)
        return; // read once the page is written
    const int row = m_designs->currentRow();
    // A row's data is an index into TestDefCache, not a test ID.
    const qint64 index = row < 0 ? -1 : m_designs->itemData(row);
    // An index outside the cache keeps the previous design and its versions in place.
    if (index >= 0 && index < TestDefCache.size()) {
        m_design = GetTestDef(TestDefCache[index].TestID);
        FillVersionList(m_design.TestID, *m_versions);
    }
    renewButtons();
}

void FrmToetsExemplaren::lstVersies_Click()
{
    renewButtons();
}

void FrmToetsExemplaren::cmbToetsProfielen_Click()
{
    renewButtons();
}

QString FrmToetsExemplaren::versionText() const
{
    const int row = m_versions->currentRow();
    return row < 0 ? QString() : m_versions->text(row);
}

void FrmToetsExemplaren::loadChosenProfile()
{
    const int row = m_profiles->currentRow();
    LoadProfile(row < 0 ? QString() : m_profiles->text(row));
}

int FrmToetsExemplaren::loadChosenVersion()
{
    const int row = m_versions->currentRow();
    // Without a chosen version, the store's no-current-record code is given and m_version stays as
    // it was.
    if (row < 0)
        return plat::err::NoCurrentRecord;
    TestVersion version;
    version.TestID = m_design.TestID;
    // A row's data is the version number within the design.
    version.Version = qint16(m_versions->itemData(row));
    const int e = LoadTestVersion(version);
    // m_version is replaced only by a version that loaded without failure.
    if (e == 0)
        m_version = version;
    return e;
}

// ---- Versions ----------------------------------------------------------------------------------------------

void FrmToetsExemplaren::btNieuweVersie_Click()
{
    if (m_busy || m_designs->currentRow() < 0)
        return;
    // The design must not change under its new version: an open editor goes, unsaved changes and all.
    if (common::IsFormLoaded(QString::fromLatin1(FrmToetsOntwerp::Name)))
        plat::unloadWindow(QString::fromLatin1(FrmToetsOntwerp::Name));
    btNieuweVersie->setEnabled(false);
    int result = 0;
    {
        // The hourglass ends with this scope, before any failure is shown.
        plat::BusyCursor hourglass;
        m_version = GenereerVersie(m_design.TestID);
        result = SaveNewTestVersion(m_version);
    }
    if (result)
        common::reportFailure(QStringLiteral("De nieuwe versie kon niet worden bewaard"), result);
    // The list is refilled even after a failure, so it shows what the store really holds.
    FillVersionList(m_design.TestID, *m_versions);
    renewButtons();
}

void FrmToetsExemplaren::btVerwijderen_Click()
{
    const int row = m_versions->currentRow();
    if (m_busy || row < 0)
        return;
    // The version number comes from the row's data; a failure is reported and the list refilled
    // either way.
    if (const int e = DeleteTestVersion(m_design.TestID, qint16(m_versions->itemData(row))))
        common::reportFailure(QStringLiteral("De versie kon niet worden verwijderd"), e);
    FillVersionList(m_design.TestID, *m_versions);
    renewButtons();
}

// ---- Output ------------------------------------------------------------------------------------------------

QString FrmToetsExemplaren::writeVersionPage(const QString& progressTitle, const VersionPageWriter& write)
{
    QString path;
    int loaded = 0;
    int written = 0;
    bool complete = false;
    {
        common::ProgressRun run(this, progressTitle, kReading);
        loaded = loadChosenVersion();
        if (loaded == 0) {
            // Copies handed to the writer, independent of the members while pending events run
            // during the write.
            const TestDef design = m_design;
            const TestVersion version = m_version;
            common::html::Page page(zvPageSettings());
            path = page.open();
            complete = write(page, design, version,
                             [&](int done, int total) { return run.step(done, total) && !m_close.asked(); });
            written = page.close();
        }
    }
    // Reported here, after the progress window's scope has closed it.
    if (loaded) {
        common::reportFailure(QStringLiteral("De versie kon niet worden gelezen"), loaded);
        return {};
    }
    // An incomplete or short page gives an empty path, which the callers take as nothing to show
    // or save.
    if (!complete || !common::html::pageWritten(path, written))
        return {};
    return path;
}

QString FrmToetsExemplaren::SchrijfToetsHTML(const QString& progressTitle, bool printForm)
{
    const QString previewTitle = caption() + QStringLiteral(" - voorbeeld toets");
    return writeVersionPage(progressTitle, [&](common::html::Page& page, const TestDef& design,
                                               const TestVersion& version, const PageProgress& progress) {
        return writeTestPage(page, design, version, printForm, previewTitle, progress);
    });
}

QString FrmToetsExemplaren::SchrijfAntwoordbladHTML(const QString& progressTitle, bool withQuestionText,
                                                    bool withRemarks, bool withPictures)
{
    const QString title = caption() + QStringLiteral(" - Antwoordblad");
    return writeVersionPage(progressTitle, [&](common::html::Page& page, const TestDef& design,
                                               const TestVersion& version, const PageProgress& progress) {
        return writeAnswerSheet(page, design, version, title, withQuestionText, withRemarks, withPictures, progress);
    });
}

void FrmToetsExemplaren::btVoorbeeld_Click()
{
    busy([this] {
        loadChosenProfile();
        // A preview is written without the print form, under the version's name as progress title.
        const QString path = SchrijfToetsHTML(versionText() + QStringLiteral(" - Voorbeeld"), false);
        if (!path.isEmpty())
            ShowInBrowser(path);
    });
}

void FrmToetsExemplaren::btAfdrukken_Click()
{
    busy([this] {
        // ask() sets PrintMode to 0 when the dialog is cancelled, so nothing is written then.
        FrmPrintSettings::ask(PrintMode, PrintNumber, this);
        if (PrintMode == 0)
            return;
        loadChosenProfile();
        QString path;
        if (PrintMode == 1) {
            // The test itself is written with the print form and an empty progress title.
            path = SchrijfToetsHTML(QString(), true);
        } else {
            // For example, PrintMode 5 gives options 3: question text and remarks, no pictures.
            const int options = PrintMode - 2;
            path = SchrijfAntwoordbladHTML(versionText() + QStringLiteral(" - afdrukken toets"),
                                           options & kQuestionText, options & kRemarks, options & kPictures);
        }
        if (!path.isEmpty())
            ShowInBrowser(path);
    });
}

void FrmToetsExemplaren::btBewaren_Click()
{
    busy([this] { saveAsHtml(); });
}

void FrmToetsExemplaren::saveAsHtml()
{
    const int designRow = m_designs->currentRow();
    if (designRow < 0 || m_versions->currentRow() < 0)
        return;
    const QString base = plat::dataPath(QStringLiteral("HTML"));
    const QString folder = base + QLatin1Char('/') + saveFolderName(m_designs->text(designRow));
    const QString entry = versionText();
    // The version entry's text up to the double blank and parenthesis names the file; for example,
    // "V2  (x)" gives "V2.html", and an entry without that marker is used whole.
    const qsizetype cut = entry.indexOf(QStringLiteral("  ("));
    const QString fileName = (cut < 0 ? entry : entry.left(cut)) + QStringLiteral(".html");

    loadChosenProfile();
    // The page is written before any folder is made, so a cancelled or failed write leaves the
    // HTML folder untouched.
    const QString page = SchrijfToetsHTML(entry + QStringLiteral(" - bewaren"), false);
    if (page.isEmpty())
        return;
    // Failures to make the folders show up as the failure of the copy into them.
    plat::makeFolder(base);
    plat::makeFolder(folder);
    const QString target = folder + QLatin1Char('/') + fileName;
    const QString failure = QStringLiteral("De toets kon niet worden bewaard als ") + target;
    // With links resolved, the target folder must lie inside the data's HTML folder; a folder that
    // could not be made fails this check too and is reported as an access failure.
    if (!liesUnder(folder, base)) {
        common::reportFailure(failure, plat::err::PathFileAccessError);
        return;
    }
    // The page was written privately; the saved copy is the user's own file.
    if (const int e = plat::copyReplace(page, target, plat::CopyPermissions::NewFile)) {
        common::reportFailure(failure, e);
        return;
    }
    // A picture that bears the saved page's name (or the layout pixel's) never replaces it.
    if (const int e = CopyTestPictures(m_design.TestID, folder, {fileName, QStringLiteral("pixel.gif")})) {
        common::reportFailure(
            QStringLiteral("De afbeeldingen van de toets konden niet worden gekopieerd naar ") + folder, e);
        return;
    }
    // Shown only after the page and every picture have been copied, with the saved file's path
    // filled in.
    common::showMessage(QStringLiteral("Toets"), 1, common::program().ProgramName, plat::Buttons::Ok, plat::Icon::None,
                        common::MessageFill::file(target));
}

void FrmToetsExemplaren::btOK_Click()
{
    unload();
}

} // namespace zv
