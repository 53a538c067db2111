/*
 * Shows one stored question read-only and lets the user step through one entry of Selections. The
 * constructor builds the controls, and onLoad places the window and resets the selection index and
 * the shown ID to 0. BekijkVraag reads a question by ID into m_question, fills the text boxes, and
 * shows either the open-answer frame or the answer strip, then renews the buttons, the caption and
 * the three lists. The step buttons find the shown ID's position in the selection and call
 * BekijkVraag on the neighbouring ID. Bewerken hands the shown ID to the editor and unloads the
 * viewer.
 */
#include "composer/bank/frm_bekijk_vraag.h"

#include "common/access_keys.h"
#include "common/frm_image.h"
#include "common/messages.h"
#include "common/window_helpers.h"
#include "composer/bank/bank_helpers.h"
#include "composer/bank/frm_vraag.h"
#include "composer/store/caches.h"
#include "composer/store/catalogue_store.h"
#include "composer/store/question_store.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/lists.h"
#include "platform/widgets/ui.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

namespace zv {

namespace {

// Every text the viewer shows goes into one of these boxes; Tab moves focus on instead of typing a
// tab character, so keyboard users can leave the box.
QPlainTextEdit* lockedBox(const plat::ControlBuilder& ui, const QString& name, const QRect& twips)
{
    auto* box = ui.add<QPlainTextEdit>(name, twips);
    box->setReadOnly(true); // the text can be selected and copied, not changed
    box->setTabChangesFocus(true);
    return box;
}

} // namespace

// Geometry is given in twips. The closed-answer frame starts hidden and to the right of the open
// frame, and onLoad moves it over the open frame, so the two share one place and only visibility
// decides which is seen.
FrmBekijkVraag::FrmBekijkVraag() : plat::Form(QString::fromLatin1(Name))
{
    setCaption(QStringLiteral("Bekijk vraag"));
    const plat::ControlBuilder ui(this);

    lbl0 = ui.add<QLabel>(QStringLiteral("lbl(0)"), {120, 120, 1500, 255}, QStringLiteral("Vraagtekst"));
    setBlue(lbl0);
    // Right-aligned and bold; BekijkVraag sets it to "Open" or "Gesloten".
    lblVraagType = ui.add<QLabel>(QStringLiteral("lblVraagType"), {5400, 120, 1455, 255});
    lblVraagType->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = lblVraagType->font();
    bold.setBold(true);
    lblVraagType->setFont(bold);
    txtVraagTekst = lockedBox(ui, QStringLiteral("txtVraagTekst"), {120, 360, 6735, 765});

    frameOpen = ui.add<QGroupBox>(QStringLiteral("frameOpen"), {120, 1200, 6735, 1695}, QStringLiteral(" Antwoord "));
    txtOpenAntwoord = lockedBox(ui.in(frameOpen), QStringLiteral("txtOpenAntwoord"), {120, 240, 6495, 1335});

    // Beside the open frame in the design; loading moves it onto the same place.
    frameGesloten =
        ui.add<QGroupBox>(QStringLiteral("frameGesloten"), {7000, 1200, 6735, 1695}, QStringLiteral(" Antwoorden "));
    frameGesloten->hide();
    // Controls added through this builder are placed inside frameGesloten, relative to its corner.
    const plat::ControlBuilder closed = ui.in(frameGesloten);
    // The editor's geometry, narrowed to the frame: the mask and its scroll bar fill the frame's width.
    picAntwoordMask = closed.add<QWidget>(QStringLiteral("picAntwoordMask"), {120, 240, 6255, 1110});
    scrAntwoorden = closed.add<QScrollBar>(QStringLiteral("scrAntwoorden"), {6375, 240, 255, 1110});
    // The strip in View mode shows the closed question's answer items inside the mask, with
    // scrAntwoorden as its scroll bar; BekijkVraag gives it the items through setItems.
    m_strip = new AnswerStrip(picAntwoordMask, scrAntwoorden, AnswerStrip::Mode::View);
    lblVasteVolgorde = closed.add<QLabel>(QStringLiteral("lblVasteVolgorde"), {120, 1425, 6000, 255});

    // Each frame is 2175 wide at top 3000; with left edges 120, 2400 and 4680 the three frames
    // stand side by side with 105 twips between them (120 + 2175 = 2295, then 2400).
    auto listFrame = [&](const QString& frameName, const QString& caption, int left, const QString& listName,
                         QGroupBox*& frame, QListWidget*& list) {
        frame = ui.add<QGroupBox>(frameName, {left, 3000, 2175, 1455}, caption);
        list = ui.in(frame).add<QListWidget>(listName, {120, 300, 1935, 1035});
    };
    listFrame(QStringLiteral("Frame2"), QStringLiteral(" Onderwerpen "), 120, QStringLiteral("lstOnderwerpen"), Frame2,
              lstOnderwerpen);
    listFrame(QStringLiteral("Frame3"), QStringLiteral(" Groepen "), 2400, QStringLiteral("lstGroepen"), Frame3,
              lstGroepen);
    listFrame(QStringLiteral("Frame4"), QStringLiteral("Afbeeldingen"), 4680, QStringLiteral("lstAfbeeldingen"), Frame4,
              lstAfbeeldingen);
    // fillLists fills the lists through these wrappers; m_pictures also holds the picture IDs that
    // lstAfbeeldingen_Click reads back as item data.
    m_topics = new plat::ItemList(lstOnderwerpen, true);
    m_groups = new plat::ItemList(lstGroepen, true);
    m_pictures = new plat::ItemList(lstAfbeeldingen, true);

    lbl1 = ui.add<QLabel>(QStringLiteral("lbl(1)"), {120, 4560, 1500, 255}, QStringLiteral("Opmerking"));
    setBlue(lbl1);
    txtOpmerking = lockedBox(ui, QStringLiteral("txtOpmerking"), {120, 4800, 5295, 1095});

    btBewerken = ui.add<QPushButton>(QStringLiteral("btBewerken"), {5640, 4560, 1215, 375}, QStringLiteral("Bewerken"),
                                     common::kHotTag);
    btPrev = ui.add<QPushButton>(QStringLiteral("btPrev"), {5640, 5040, 555, 375}, QStringLiteral("&<<"));
    btNext = ui.add<QPushButton>(QStringLiteral("btNext"), {6300, 5040, 555, 375}, QStringLiteral("&>>"));
    btSluiten = ui.add<QPushButton>(QStringLiteral("btSluiten"), {5640, 5520, 1215, 375}, QStringLiteral("Sluiten"),
                                    common::kHotTag);
    setCancelButton(btSluiten);

    for (QGroupBox* frame : {frameOpen, frameGesloten, Frame2, Frame3, Frame4})
        setFrameColour(frame, kBlue);

    connect(btPrev, &QPushButton::clicked, this, &FrmBekijkVraag::btPrev_Click);
    connect(btNext, &QPushButton::clicked, this, &FrmBekijkVraag::btNext_Click);
    connect(btBewerken, &QPushButton::clicked, this, &FrmBekijkVraag::btBewerken_Click);
    connect(btSluiten, &QPushButton::clicked, this, &FrmBekijkVraag::btSluiten_Click);
    // Only the picture list reacts to a click, by opening the picture in the image window.
    connect(m_pictures, &plat::ItemList::clicked, this, &FrmBekijkVraag::lstAfbeeldingen_Click);
}

void FrmBekijkVraag::onLoad()
{
    fixDialogFrame(this, 6975, 6030);
    common::AssignAccessKeys(this, common::kHotTag);
    common::PlaceRandomly(this);
    // frameGesloten now lies exactly over frameOpen, so BekijkVraag can switch between them by
    // visibility alone.
    frameGesloten->move(frameOpen->pos());
    for (QWidget* box : {static_cast<QWidget*>(txtVraagTekst), static_cast<QWidget*>(txtOpenAntwoord),
                         static_cast<QWidget*>(txtOpmerking)})
        common::ApplyScreenFont(box);
    m_strip->applyScreenFont();
    // Both start at 0; the opener then sets the real selection and question through SelIndex and
    // BekijkVraag or BekijkSelectie.
    m_selIndex = 0;
    m_shown = 0;
}

void FrmBekijkVraag::onActivate()
{
    // The lists are rebuilt on every activation, so names changed in the caches show up. Bewerken
    // is disabled while the editor window is loaded, since btBewerken_Click would only raise that
    // window.
    fillLists();
    btBewerken->setEnabled(!common::IsFormLoaded(QString::fromLatin1(FrmVraag::Name)));
}

void FrmBekijkVraag::SelIndex(qint32 index)
{
    m_selIndex = index;
    // The caption names the selection, so it must be renewed whenever the index changes.
    setCaption(VensterTitel());
}

QString FrmBekijkVraag::VensterTitel() const
{
    // An index outside Selections gives an empty name instead of reading out of range. The
    // position part appears only when the shown ID is found in the selection: with Count 12 and
    // the ID at position 4, the title is "Bekijk vraag (<name> - vraag 5/12)".
    const bool exists = m_selIndex >= 0 && m_selIndex < Selections.size();
    QString title = QStringLiteral("Bekijk vraag (") + (exists ? Selections[m_selIndex].Name : QString());
    const int p = FindInSelection(m_selIndex, m_shown);
    if (p != -1)
        title += QStringLiteral(" - vraag ") + QString::number(p + 1) + QLatin1Char('/') +
                 QString::number(Selections[m_selIndex].Count);
    return title + QLatin1Char(')');
}

void FrmBekijkVraag::BekijkVraag(qint32 QuestionID)
{
    m_shown = QuestionID;
    // m_question is reset to a default Question before GetQuestion fills it, so fields the read
    // does not set start from defaults, not from the previous question.
    m_question = Question();
    GetQuestion(QuestionID, m_question);

    plat::setWidgetText(txtVraagTekst, m_question.QuestionText);
    plat::setWidgetText(txtOpmerking, m_question.Remark);
    lblVraagType->setText(m_question.Open ? QStringLiteral("Open") : QStringLiteral("Gesloten"));
    lblVasteVolgorde->setText(m_question.FixedAnswers ? QStringLiteral("Antwoorden vaste volgorde")
                                                      : QStringLiteral("Antwoorden geen vaste volgorde"));
    frameOpen->setVisible(m_question.Open);
    frameGesloten->setVisible(!m_question.Open);
    if (m_question.Open)
        plat::setWidgetText(txtOpenAntwoord, m_question.Items.isEmpty() ? QString() : m_question.Items[0].ItemText);
    else
        m_strip->setItems(m_question.Items);
    // The strip's panes are sent home for every question, open or closed, so the next closed
    // question starts at its first block.
    m_strip->panes()->home();

    // Buttons and caption depend on m_shown, set at the top; the lists come from the m_question
    // just read.
    updateButtons();
    setCaption(VensterTitel());
    fillLists();
}

void FrmBekijkVraag::updateButtons()
{
    // p is -1 when the shown ID is not in the selection; that disables << and leaves >> enabled
    // when SelectionLastIndex is at least 0, and >> then jumps to the first question.
    const int p = FindInSelection(m_selIndex, m_shown);
    btNext->setEnabled(p < SelectionLastIndex(m_selIndex));
    btPrev->setEnabled(p > 0);
    btBewerken->setEnabled(!common::IsFormLoaded(QString::fromLatin1(FrmVraag::Name)));
}

void FrmBekijkVraag::fillLists()
{
    // From the record held, with the names as the caches have them now.
    fillQuestionLists(m_question, *m_topics, *m_groups, *m_pictures);
}

void FrmBekijkVraag::BekijkSelectie(qint32 s)
{
    SelIndex(s);
    // The walk starts at the last question: with Count 3 it shows QuestionIDs[2], and << then
    // steps back to 1 and 0. QuestionIDs.value gives a default value instead of failing when the
    // list is shorter than Count.
    if (s >= 0 && s < Selections.size() && Selections[s].Count >= 1)
        BekijkVraag(Selections[s].QuestionIDs.value(Selections[s].Count - 1));
    else
        updateButtons(); // nothing to step to
}

void FrmBekijkVraag::btNext_Click()
{
    const int p = FindInSelection(m_selIndex, m_shown);
    const int next = p + 1; // a question outside the selection: its first one
    // Nothing happens once the shown question is the last one; otherwise the next ID is read by
    // direct indexing.
    if (next > SelectionLastIndex(m_selIndex))
        return;
    BekijkVraag(Selections[m_selIndex].QuestionIDs[next]);
}

void FrmBekijkVraag::btPrev_Click()
{
    const int p = FindInSelection(m_selIndex, m_shown);
    // p <= 0 covers both the first question and an ID not found in the selection (-1).
    if (p <= 0)
        return;
    BekijkVraag(Selections[m_selIndex].QuestionIDs[p - 1]);
}

void FrmBekijkVraag::btBewerken_Click()
{
    const QString editorName = QString::fromLatin1(FrmVraag::Name);
    // While the editor is already open, a message is shown and that editor is raised; it is never
    // handed a second question.
    if (common::IsFormLoaded(editorName)) {
        common::showMessage(QStringLiteral("Vraag"), 1, caption(), plat::Buttons::Ok, plat::Icon::Exclamation);
        if (plat::Form* editor = plat::findWindow(editorName))
            editor->showAndRaise();
        return;
    }
    auto* editor = qobject_cast<FrmVraag*>(plat::showWindow(editorName));
    // When the editor window cannot be opened as a FrmVraag, the viewer stays open.
    if (!editor)
        return;
    editor->BewerkVraag(m_shown);
    // The viewer closes only after the editor has been given the shown ID.
    unload();
}

void FrmBekijkVraag::btSluiten_Click()
{
    unload();
}

void FrmBekijkVraag::lstAfbeeldingen_Click()
{
    const int row = m_pictures->currentRow();
    // Row -1 means nothing is selected, so no picture is opened. The row's data is the picture ID;
    // only the path GetPictureScaled fills is passed to the image window.
    if (row < 0)
        return;
    QString name, path, remark;
    qint16 width = 0, height = 0;
    GetPictureScaled(qint32(m_pictures->itemData(row)), name, path, remark, width, height);
    if (auto* viewer = plat::form<common::FrmImage>(QString::fromLatin1(common::FrmImage::Name)))
        viewer->ShowPicture(path);
}

} // namespace zv
