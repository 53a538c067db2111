/*
 * Edits one bank question, either new or loaded by ID, and saves it. onLoad starts from an empty
 * open question with ID -1; BewerkVraag fills the screen from a stored record and locks the
 * question type and the answer count. Text edits, strip edits, type switches, block changes and
 * picker openings set m_changed, while m_filling keeps loading from counting as a change. Bewaren
 * checks the screen with ControleerVraag, copies it into m_question with SchermNaarVraag and
 * stores it with SaveQuestion. The picker windows exchange list contents through the Update and
 * Lees methods, and onUnload asks before changes are discarded.
 */
#include "composer/bank/frm_vraag.h"

#include "common/accent_composer.h"
#include "common/access_keys.h"
#include "common/frm_image.h"
#include "common/messages.h"
#include "common/window_helpers.h"
#include "composer/bank/bank_helpers.h"
#include "composer/bank/bank_windows.h"
#include "composer/bank/editor_pickers.h"
#include "composer/bank/frm_bekijk_vraag.h"
#include "composer/store/caches.h"
#include "composer/store/catalogue_store.h"
#include "composer/store/question_store.h"
#include "platform/core/events.h"
#include "platform/core/text.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/lists.h"
#include "platform/widgets/ui.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <optional>

namespace zv {

namespace {

// Shared by the save checks: kSaveTitle is the title of their messages and kVraag the message
// group they are read from.
const QString kSaveTitle = QStringLiteral("Bewaar vraag");
const QString kVraag = QStringLiteral("Vraag");

// The stored item count is a 16-bit number: the strip holds no more blocks than that.
constexpr int kMaxBlocks = 32767;

} // namespace

// The blank record is open and holds one empty item, a single 0 in Topics and in Pictures, and one
// default group, not empty lists; onLoad starts each editor from it.
Question emptyEditorQuestion()
{
    Question q;
    q.QuestionID = 0;
    q.Open = true;
    q.FixedAnswers = false;
    q.Items = {QuestionItem{}};
    q.Topics = {0};
    q.Pictures = {0};
    q.Groups = {QuestionGroup{}};
    q.HasPictures = false;
    return q;
}

// The form starts on an open question: Open is checked, the closed frame hidden, and Verwijderen
// disabled until the strip holds two blocks.
FrmVraag::FrmVraag() : plat::Form(QString::fromLatin1(Name))
{
    setCaption(QStringLiteral("Nieuwe vraag"));
    const plat::ControlBuilder ui(this);

    lbl0 = ui.add<QLabel>(QStringLiteral("lbl(0)"), px(8, 6, 200, 16), QStringLiteral("Vraagtekst"));
    setBlue(lbl0);
    txtVraagTekst = ui.add<QPlainTextEdit>(QStringLiteral("txtVraagTekst"), px(8, 24, 545, 92));
    txtVraagTekst->setTabChangesFocus(true);

    Frame1 = ui.add<QGroupBox>(QStringLiteral("Frame1"), px(565, 6, 180, 72), QStringLiteral(" Soort vraag "));
    optVraagOpen = ui.in(Frame1).add<QRadioButton>(QStringLiteral("optVraagOpen"), px(12, 22, 136, 20),
                                                   QStringLiteral("Open"), common::kHotTag);
    optVraagGesloten = ui.in(Frame1).add<QRadioButton>(QStringLiteral("optVraagGesloten"), px(12, 44, 136, 20),
                                                       QStringLiteral("Gesloten"), common::kHotTag);
    optVraagOpen->setChecked(true);

    frameOpen = ui.add<QGroupBox>(QStringLiteral("frameOpen"), px(8, 122, 545, 140), QStringLiteral(" Antwoord "));
    txtOpenAntwoord = ui.in(frameOpen).add<QPlainTextEdit>(QStringLiteral("txtOpenAntwoord"), px(8, 22, 529, 110));
    txtOpenAntwoord->setTabChangesFocus(true);

    // In the design the closed-answer frame stands beside the open one; loading moves it onto the same place.
    frameGesloten =
        ui.add<QGroupBox>(QStringLiteral("frameGesloten"), px(565, 122, 545, 140), QStringLiteral(" Antwoorden "));
    frameGesloten->hide();
    const plat::ControlBuilder closed = ui.in(frameGesloten);
    picAntwoordMask = closed.add<QWidget>(QStringLiteral("picAntwoordMask"), px(8, 22, AnswerStrip::MaskWidth, 60));
    // The scroll bar stands directly to the right of the mask, whose width comes from
    // AnswerStrip::MaskWidth.
    scrAntwoorden = closed.add<QScrollBar>(QStringLiteral("scrAntwoorden"), px(8 + AnswerStrip::MaskWidth, 22, 16, 74));
    // The mask is one block high: 1110 twips.
    picAntwoordMask->resize(picAntwoordMask->width(), plat::twipsToPixels(1110));
    m_strip = new AnswerStrip(picAntwoordMask, scrAntwoorden, AnswerStrip::Mode::Edit);
    chkAntwoordenVast = closed.add<QCheckBox>(QStringLiteral("chkAntwoordenVast"), px(8, 106, 240, 22),
                                              QStringLiteral("Antwoorden vaste volgorde"), common::kHotTag);
    btNieuw = closed.add<QPushButton>(QStringLiteral("btNieuw"), px(321, 104, 104, 26), QStringLiteral("Nieuw"),
                                      common::kHotTag);
    btVerwijderen = closed.add<QPushButton>(QStringLiteral("btVerwijderen"), px(433, 104, 104, 26),
                                            QStringLiteral("Verwijderen"), common::kHotTag);
    btVerwijderen->setEnabled(false);

    // Each frame is 177 wide, at left edges 8, 192 and 376, so 7 pixels stand between neighbours
    // (8 + 177 = 185, then 192); each frame has its own Selecteren button that opens its picker.
    auto listFrame = [&](const QString& frameName, const QString& caption, int left, const QString& listName,
                         const QString& buttonName, QGroupBox*& frame, QListWidget*& list, QPushButton*& button) {
        frame = ui.add<QGroupBox>(frameName, px(left, 268, 177, 130), caption);
        list = ui.in(frame).add<QListWidget>(listName, px(8, 22, 161, 70));
        button = ui.in(frame).add<QPushButton>(buttonName, px(8, 98, 161, 26), QStringLiteral("Selecteren"),
                                               common::kHotTag);
    };
    listFrame(QStringLiteral("Frame2"), QStringLiteral(" Onderwerpen "), 8, QStringLiteral("lstOnderwerpen"),
              QStringLiteral("btSelecteerOnderwerpen"), Frame2, lstOnderwerpen, btSelecteerOnderwerpen);
    listFrame(QStringLiteral("Frame3"), QStringLiteral(" Groepen "), 192, QStringLiteral("lstGroepen"),
              QStringLiteral("btSelecteerGroepen"), Frame3, lstGroepen, btSelecteerGroepen);
    listFrame(QStringLiteral("Frame4"), QStringLiteral(" Afbeeldingen "), 376, QStringLiteral("lstAfbeeldingen"),
              QStringLiteral("btSelecteerAfbeelding"), Frame4, lstAfbeeldingen, btSelecteerAfbeelding);
    m_topics = new plat::ItemList(lstOnderwerpen, true);
    m_groups = new plat::ItemList(lstGroepen, true);
    m_pictures = new plat::ItemList(lstAfbeeldingen, true);

    lbl1 = ui.add<QLabel>(QStringLiteral("lbl(1)"), px(8, 404, 200, 16), QStringLiteral("Opmerking"));
    setBlue(lbl1);
    // The remark box limits its text to RemarkLimit.
    txtOpmerking = ui.add<LimitedTextBox>(QStringLiteral("txtOpmerking"), px(8, 422, 545, 70));
    txtOpmerking->setLimit(RemarkLimit);
    txtOpmerking->setTabChangesFocus(true);

    chkNieuweVraag = ui.add<QCheckBox>(QStringLiteral("chkNieuweVraag"), px(565, 292, 180, 22),
                                       QStringLiteral("Nieuwe vraag na bewaren"), common::kHotTag);
    btAlleVragen = ui.add<QPushButton>(QStringLiteral("btAlleVragen"), px(565, 328, 180, 28),
                                       QStringLiteral("Alle vragen..."), common::kHotTag);
    btVoorbeeld = ui.add<QPushButton>(QStringLiteral("btVoorbeeld"), px(565, 364, 180, 28), QStringLiteral("Voorbeeld"),
                                      common::kHotTag);
    btBewaren = ui.add<QPushButton>(QStringLiteral("btBewaren"), px(565, 428, 180, 28), QStringLiteral("Bewaren"),
                                    common::kHotTag);
    btAnnuleren = ui.add<QPushButton>(QStringLiteral("btAnnuleren"), px(565, 464, 180, 28), QStringLiteral("Annuleren"),
                                      common::kHotTag);
    setCancelButton(btAnnuleren);

    for (QGroupBox* frame : {Frame1, frameOpen, frameGesloten, Frame2, Frame3, Frame4})
        setFrameColour(frame, kBlue);

    connect(optVraagOpen, &QRadioButton::clicked, this, &FrmVraag::optVraagOpen_Click);
    connect(optVraagGesloten, &QRadioButton::clicked, this, &FrmVraag::optVraagGesloten_Click);
    connect(btNieuw, &QPushButton::clicked, this, &FrmVraag::btNieuw_Click);
    connect(btVerwijderen, &QPushButton::clicked, this, &FrmVraag::btVerwijderen_Click);
    // Clicking the check box counts as a change by itself, without any text edit.
    connect(chkAntwoordenVast, &QCheckBox::clicked, this, &FrmVraag::markChanged);
    connect(chkNieuweVraag, &QCheckBox::clicked, this, &FrmVraag::chkNieuweVraag_Click);
    connect(btAlleVragen, &QPushButton::clicked, this, &FrmVraag::btAlleVragen_Click);
    connect(btVoorbeeld, &QPushButton::clicked, this, &FrmVraag::btVoorbeeld_Click);
    connect(btBewaren, &QPushButton::clicked, this, &FrmVraag::btBewaren_Click);
    connect(btAnnuleren, &QPushButton::clicked, this, &FrmVraag::btAnnuleren_Click);
    connect(btSelecteerOnderwerpen, &QPushButton::clicked, this, &FrmVraag::btSelecteerOnderwerpen_Click);
    connect(btSelecteerGroepen, &QPushButton::clicked, this, &FrmVraag::btSelecteerGroepen_Click);
    connect(btSelecteerAfbeelding, &QPushButton::clicked, this, &FrmVraag::btSelecteerAfbeelding_Click);
    connect(m_pictures, &plat::ItemList::clicked, this, &FrmVraag::lstAfbeeldingen_Click);
    // A typed change marks the form changed; BewerkVraag sets m_filling while it writes the stored
    // texts, so loading does not count as a change.
    for (QPlainTextEdit* box : {txtVraagTekst, txtOpenAntwoord, static_cast<QPlainTextEdit*>(txtOpmerking)})
        connect(box, &QPlainTextEdit::textChanged, this, [this] {
            if (!m_filling)
                markChanged();
        });
    connect(m_strip, &AnswerStrip::edited, this, &FrmVraag::markChanged);
}

void FrmVraag::onLoad()
{
    fixDialogFrame(this, 11295, 7500);
    common::AssignAccessKeys(this, common::kHotTag);
    common::PlaceRandomly(this);
    common::installAccentComposer(this);
    // The closed frame takes x 8, the open frame's left edge, and the open frame's y, so both
    // frames share one place.
    frameGesloten->move(8, frameOpen->y());
    for (QWidget* box : {static_cast<QWidget*>(txtVraagTekst), static_cast<QWidget*>(txtOpenAntwoord),
                         static_cast<QWidget*>(txtOpmerking)})
        common::ApplyScreenFont(box);
    m_strip->applyScreenFont();

    // ID -1 marks a question not yet stored; m_firstActivation makes onActivate focus the question
    // text only the first time.
    m_question = emptyEditorQuestion();
    m_currentID = -1;
    m_changed = false;
    m_editMode = false;
    m_firstActivation = true;
    const BankServices& services = bankServices();
    // The box shows the stored setting; without that service it stays unchecked.
    chkNieuweVraag->setChecked(services.newQuestionAfterSave && services.newQuestionAfterSave());
}

void FrmVraag::onActivate()
{
    if (m_firstActivation) {
        txtVraagTekst->setFocus();
        m_firstActivation = false;
    }
    // The lists are refreshed on every activation, so names changed while the window was in the
    // background show up.
    VerversLijsten();
    // Alle vragen opens the viewer on selection 0, so it needs that selection to hold at least one
    // question.
    btAlleVragen->setEnabled(!Selections.isEmpty() && Selections[0].Count > 0);
}

void FrmVraag::VerversLijsten()
{
    RefreshTopicList(*m_topics);
    RefreshGroupList(*m_groups, 3);
    RefreshPictureNames(*m_pictures);
}

void FrmVraag::markChanged()
{
    m_changed = true;
}

// ---- Loading a stored question -------------------------------------------------------------------------------

void FrmVraag::BewerkVraag(qint32 ID)
{
    // m_filling stays set until the end, so the text boxes' change signals during loading do not
    // mark the form changed.
    m_filling = true;
    setCaption(QStringLiteral("Bewerk Vraag"));
    // A loaded question is changed in place, so the new-question options are hidden.
    chkNieuweVraag->hide();
    btAlleVragen->hide();

    m_currentID = ID;
    GetQuestion(ID, m_question);

    plat::setWidgetText(txtVraagTekst, m_question.QuestionText);
    plat::setWidgetText(txtOpmerking, m_question.Remark);
    chkAntwoordenVast->setChecked(m_question.FixedAnswers);
    (m_question.Open ? optVraagOpen : optVraagGesloten)->setChecked(true);
    showType(m_question.Open);

    if (m_question.Open)
        plat::setWidgetText(txtOpenAntwoord, m_question.Items.isEmpty() ? QString() : m_question.Items[0].ItemText);
    else
        m_strip->setItems(m_question.Items);

    fillQuestionLists(m_question, *m_topics, *m_groups, *m_pictures);

    // The type and the number of answer items are fixed in edit mode.
    btNieuw->setEnabled(false);
    btVerwijderen->setEnabled(false);
    optVraagOpen->setEnabled(false);
    optVraagGesloten->setEnabled(false);

    // Cleared after filling, so anything the loading marked does not count as a user change.
    m_changed = false;
    m_editMode = true;
    m_filling = false;
}

// ---- The type and the answer blocks ---------------------------------------------------------------------------

void FrmVraag::showType(bool open)
{
    frameOpen->setVisible(open);
    frameGesloten->setVisible(!open);
}

void FrmVraag::optVraagOpen_Click()
{
    // Type switches are refused in edit mode and while Open is disabled, which btNieuw_Click does
    // once the strip has grown.
    if (m_editMode || !optVraagOpen->isEnabled())
        return;
    markChanged();
    optVraagOpen->setChecked(true);
    showType(true);
    // Focus is set only while the form itself is enabled.
    if (isEnabled())
        txtOpenAntwoord->setFocus();
}

void FrmVraag::optVraagGesloten_Click()
{
    // btNieuw_Click also calls this to show the closed frame after adding a block.
    if (m_editMode)
        return;
    markChanged();
    optVraagGesloten->setChecked(true);
    showType(false);
    if (isEnabled())
        if (QPlainTextEdit* text = m_strip->textBox(CurrentAnswer()))
            text->setFocus();
}

void FrmVraag::updateStripButtons()
{
    // Verwijderen needs at least two blocks, so the strip never drops below one.
    btVerwijderen->setEnabled(AnswerCount() >= 2 && !m_editMode);
    btNieuw->setEnabled(!m_editMode);
}

void FrmVraag::btNieuw_Click()
{
    // The block count is capped at kMaxBlocks (32767), the most the stored 16-bit count can hold.
    if (m_editMode || AnswerCount() >= kMaxBlocks)
        return;
    markChanged();
    // Both strip buttons stay disabled until the pumped events are done, so a second click cannot
    // start another change meanwhile.
    btVerwijderen->setEnabled(false);
    btNieuw->setEnabled(false);
    m_strip->addBlock();
    m_strip->panes()->setValue(m_strip->panes()->maximum()); // the strip glides to the new block
    // Blocks are numbered from 1, so the new block's number is AnswerCount(): with 3 blocks,
    // addBlock makes 4 and block 4 becomes current.
    m_strip->setCurrent(AnswerCount());
    optVraagGesloten_Click();
    // With two or more blocks the question cannot be switched back to open; btVerwijderen_Click
    // enables Open again when one block is left.
    optVraagOpen->setEnabled(false);
    if (isEnabled())
        m_strip->textBox(AnswerCount())->setFocus();
    // pumpEvents can close or destroy the form; the QPointer and isClosing check stop the method
    // from touching it afterwards.
    QPointer<FrmVraag> self(this);
    plat::pumpEvents();
    if (!self || isClosing())
        return;
    updateStripButtons();
}

void FrmVraag::btVerwijderen_Click()
{
    if (m_editMode || AnswerCount() < 2)
        return;
    const int n = CurrentAnswer();
    // Confirmation is asked only when the block holds text other than blanks; an empty block is
    // removed at once.
    if (!plat::Trim(m_strip->text(n)).isEmpty() &&
        common::showMessage(kVraag, 2, QStringLiteral("Verwijderen"), plat::Buttons::YesNo, plat::Icon::Question) !=
            plat::Answer::Yes)
        return;
    btVerwijderen->setEnabled(false);
    btNieuw->setEnabled(false);
    markChanged();
    m_strip->removeBlock(n);
    // The current number is clamped to the last block: when it stays 4 after block 4 of 4 is
    // removed, min(4, 3) makes block 3 current.
    m_strip->setCurrent(std::min(CurrentAnswer(), AnswerCount()));
    if (AnswerCount() == 1 && !m_editMode)
        optVraagOpen->setEnabled(true);
    if (isEnabled())
        if (QPlainTextEdit* text = m_strip->textBox(CurrentAnswer()))
            text->setFocus();
    QPointer<FrmVraag> self(this);
    plat::pumpEvents();
    if (!self || isClosing())
        return;
    updateStripButtons();
}

// ---- The lists and the pickers --------------------------------------------------------------------------------

void FrmVraag::fillList(plat::ItemList& target, const plat::ItemList& source)
{
    // Taking a picker's list counts as a change even when the contents are the same.
    copyListEntries(source, target);
    markChanged();
}

void FrmVraag::UpdateOnderwerpen(const plat::ItemList& theList)
{
    fillList(*m_topics, theList);
}

void FrmVraag::UpdateGroepen(const plat::ItemList& theList)
{
    fillList(*m_groups, theList);
}

void FrmVraag::UpdateAfbeeldingen(const plat::ItemList& theList)
{
    fillList(*m_pictures, theList);
}

void FrmVraag::LeesOnderwerpen(plat::ItemList& theList) const
{
    // The Lees methods only copy out to a picker and leave m_changed as it is.
    copyListEntries(*m_topics, theList);
}

void FrmVraag::LeesGroepen(plat::ItemList& theList) const
{
    copyListEntries(*m_groups, theList);
}

void FrmVraag::LeesAfbeeldingen(plat::ItemList& theList) const
{
    copyListEntries(*m_pictures, theList);
}

void FrmVraag::showPicker(const QString& name)
{
    // Opening a picker marks the form changed at once, before the picker hands back anything.
    markChanged();
    plat::showWindow(name);
}

void FrmVraag::btSelecteerOnderwerpen_Click()
{
    showPicker(QString::fromLatin1(FrmSelecteerOnderwerpen::Name));
}

void FrmVraag::btSelecteerGroepen_Click()
{
    showPicker(QString::fromLatin1(FrmSelecteerGroepen::Name));
}

void FrmVraag::btSelecteerAfbeelding_Click()
{
    showPicker(QString::fromLatin1(FrmSelecteerAfbeeldingen::Name));
}

void FrmVraag::lstAfbeeldingen_Click()
{
    const int row = m_pictures->currentRow();
    if (row < 0)
        return;
    QString name, path, remark;
    // printSize starts at 100 and is passed on with the path, so the image window gets a value
    // even when GetPicture leaves it unset.
    qint16 printSize = 100;
    GetPicture(qint32(m_pictures->itemData(row)), name, path, remark, printSize);
    if (auto* viewer = plat::form<common::FrmImage>(QString::fromLatin1(common::FrmImage::Name)))
        viewer->ShowPicture(path, printSize);
}

// ---- Building, checking, saving --------------------------------------------------------------------------------

void FrmVraag::SchermNaarVraag()
{
    // Overwrites the screen-backed fields of m_question in place; QuestionID is left as it is. An
    // open question is stored as one item built from the answer text and true.
    Question& q = m_question;
    q.QuestionText = plat::widgetText(txtVraagTekst);
    q.Remark = plat::widgetText(txtOpmerking);
    q.Open = optVraagOpen->isChecked();
    q.FixedAnswers = chkAntwoordenVast->isChecked();
    if (q.Open)
        q.Items = {QuestionItem{plat::widgetText(txtOpenAntwoord), true}};
    else
        q.Items = m_strip->items();
    q.Topics.clear();
    for (int row = 0; row < m_topics->count(); ++row)
        q.Topics.append(qint32(m_topics->itemData(row)));
    q.Groups.clear();
    for (int row = 0; row < m_groups->count(); ++row)
        q.Groups.append(QuestionGroup{qint32(m_groups->itemData(row)), quint8(levelOfEntry(m_groups->text(row)))});
    // HasPictures follows from the list, so a question with no pictures stores an empty Pictures
    // list.
    q.HasPictures = m_pictures->count() > 0;
    q.Pictures.clear();
    for (int row = 0; row < m_pictures->count(); ++row)
        q.Pictures.append(qint32(m_pictures->itemData(row)));
}

// Returns false, so a check can return its result directly; a non-empty nr is filled into the
// message text.
bool FrmVraag::showCheckError(int number, const QString& nr)
{
    common::MessageFill fill;
    if (!nr.isEmpty()) {
        fill.nr = nr;
        fill.hasNr = true;
    }
    common::showMessage(kVraag, number, kSaveTitle, plat::Buttons::Ok, plat::Icon::Critical, fill);
    return false;
}

bool FrmVraag::askToGoOn(int number)
{
    return common::showMessage(kVraag, number, kSaveTitle, plat::Buttons::YesNo, plat::Icon::Question) ==
           plat::Answer::Yes;
}

bool FrmVraag::ControleerVraag()
{
    // Hard errors come first and stop the save, with focus or a picker sent to the missing part;
    // the yes/no questions after them (4, 5, 6) let the user go on anyway.
    const bool open = optVraagOpen->isChecked();
    if (txtVraagTekst->document()->isEmpty()) {
        showCheckError(7);
        txtVraagTekst->setFocus();
        return false;
    }
    if (open && txtOpenAntwoord->document()->isEmpty()) {
        showCheckError(8);
        txtOpenAntwoord->setFocus();
        return false;
    }
    if (!open) {
        // Blocks are checked from 1 and untrimmed: an empty block 3 gives message 9 with nr "3",
        // while a block of blanks passes.
        for (int n = 1; n <= AnswerCount(); ++n)
            if (m_strip->text(n).isEmpty())
                return showCheckError(9, QString::number(n));
        int correct = 0;
        for (const QuestionItem& item : m_strip->items())
            correct += item.Correct ? 1 : 0;
        if (correct == 0)
            return showCheckError(10);
    }
    // A missing topic or group opens that picker right after the message.
    if (m_topics->count() == 0) {
        showCheckError(11);
        btSelecteerOnderwerpen_Click();
        return false;
    }
    if (m_groups->count() == 0) {
        showCheckError(12);
        btSelecteerGroepen_Click();
        return false;
    }
    // A closed question with a single answer block, more than one correct answer, or an empty
    // remark each ask whether to save anyway.
    if (!open && AnswerCount() == 1 && !askToGoOn(4))
        return false;
    if (!open) {
        int correct = 0;
        for (const QuestionItem& item : m_strip->items())
            correct += item.Correct ? 1 : 0;
        if (correct > 1 && !askToGoOn(5))
            return false;
    }
    if (txtOpmerking->document()->isEmpty() && !askToGoOn(6))
        return false;
    return true;
}

void FrmVraag::btBewaren_Click()
{
    if (!ControleerVraag())
        return;
    const bool isNew = !m_editMode;
    {
        // The busy cursor sits in an optional so it can be taken down before the error message
        // appears.
        std::optional<plat::BusyCursor> hourglass(std::in_place);
        // The listed windows are unloaded before the record is stored.
        for (const QString& name : windowsClosedBeforeQuestionSave())
            if (common::IsFormLoaded(name))
                plat::unloadWindow(name);
        SchermNaarVraag();
        // SaveQuestion works on a copy; m_question takes the record as SaveQuestion left it only
        // when the save succeeded.
        Question record = m_question;
        if (const int error = SaveQuestion(record, isNew)) {
            // Nothing was stored: the window stays open with everything typed, still changed.
            hourglass.reset();
            reportStoreFailure(error);
            return;
        }
        m_question = record;
    }
    // Cleared before unload, so onUnload does not ask to discard a question that has just been
    // stored.
    m_changed = false;
    const BankServices& services = bankServices();
    // Read before unload, and the new editor is opened only after this one has gone, since both
    // use the same window name.
    const bool another = isNew && services.newQuestionAfterSave && services.newQuestionAfterSave();
    unload();
    if (another)
        plat::showWindow(QString::fromLatin1(Name));
}

void FrmVraag::btVoorbeeld_Click()
{
    // The screen is copied only when something changed; otherwise the record as loaded is shown.
    if (m_changed)
        SchermNaarVraag();
    if (const auto& show = bankServices().showQuestionPage)
        show(m_question, caption() + QStringLiteral(" - Voorbeeld"));
}

void FrmVraag::btAlleVragen_Click()
{
    // When the viewer is already loaded nothing happens, so it is not reset to selection 0.
    if (common::IsFormLoaded(QString::fromLatin1(FrmBekijkVraag::Name)))
        return;
    auto* viewer = qobject_cast<FrmBekijkVraag*>(plat::showWindow(QString::fromLatin1(FrmBekijkVraag::Name)));
    if (viewer)
        viewer->BekijkSelectie(0);
}

void FrmVraag::chkNieuweVraag_Click()
{
    // The state is stored only when that service exists.
    if (const auto& set = bankServices().setNewQuestionAfterSave)
        set(chkNieuweVraag->isChecked());
}

void FrmVraag::btAnnuleren_Click()
{
    unload();
}

void FrmVraag::onUnload(bool& cancel)
{
    // Only a changed question asks; No cancels the unload, and Yes also closes the three picker
    // windows.
    if (m_changed) {
        if (common::showMessage(kVraag, 3, QStringLiteral("Annuleren"), plat::Buttons::YesNo, plat::Icon::Question) !=
            plat::Answer::Yes) {
            cancel = true;
        } else {
            for (const char* picker :
                 {FrmSelecteerOnderwerpen::Name, FrmSelecteerGroepen::Name, FrmSelecteerAfbeeldingen::Name})
                plat::unloadWindow(QString::fromLatin1(picker));
        }
    }
    // The new-question setting is stored on every unload attempt, even when it was cancelled.
    chkNieuweVraag_Click();
}

} // namespace zv
