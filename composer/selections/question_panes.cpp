/*
 * Keeps every pane's question ID, tick and text as plain lists, while a PaneStrip creates widgets
 * only for the panes in view. makePane builds one empty pane, and bindPane fills it for a pane
 * index each time the strip puts it to use. load and reload replace the questions and read their
 * texts in chunks through readTexts under a progress window; m_generation lets a later load or
 * clear abandon a read still running. m_loading holds back the pane buttons while texts are read,
 * and m_binding keeps a tick set by bindPane from counting as the user's.
 */
#include "composer/selections/question_panes.h"

#include "common/frm_progress.h"
#include "common/window_helpers.h"
#include "composer/bank/pane_strip.h"
#include "composer/selections/window_parts.h"
#include "composer/store/question_store.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>

namespace zv {

namespace {

// Texts read per step while the progress window shows.
constexpr qsizetype kTextChunk = 1000;

PaneStrip::Geometry paneGeometry()
{
    PaneStrip::Geometry g;
    // A pitch of 100 matches the 100-pixel spacing of the panes; the large change of 300 scrolls a
    // whole mask of three panes.
    g.pitch = 100;
    g.tail = 1;
    g.smallChange = 100;
    g.largeChange = 300;
    g.glideStep = 10;
    return g;
}

} // namespace

QuestionPanes::QuestionPanes(QWidget* mask, QScrollBar* bar, Kind kind)
    : QObject(mask),
      m_kind(kind),
      m_strip(new PaneStrip(mask, bar, QStringLiteral("picVragen"), paneGeometry(), PaneStrip::Panes::InView))
{
    setBackColour(m_strip->strip(), kStripGreen);
    m_strip->setPaneFactory([this](QWidget* strip) { return makePane(strip); },
                            [this](QWidget* pane, int index) { bindPane(pane, index); });
}

QWidget* QuestionPanes::makePane(QWidget* strip)
{
    auto* pane = plat::addControl<QFrame>(strip, QStringLiteral("picVraag"), {0, 0, 6255, 1515});
    pane->setFrameShape(QFrame::Box);
    // A pane has the window's own ground; the strip's green shows only below the last pane.
    QPalette ground = pane->palette();
    ground.setColor(QPalette::Window, QApplication::palette(pane).color(QPalette::Window));
    pane->setPalette(ground);
    pane->setAutoFillBackground(true);
    const plat::ControlBuilder ui(pane);
    auto* label = ui.add<QLabel>(QStringLiteral("lblVraagtekst"), {120, 60, 4335, 255}, QStringLiteral("Vraagtekst 1"));
    setBlue(label);
    auto* text = ui.add<QPlainTextEdit>(QStringLiteral("txtVraagtekst"), {120, 300, 6015, 705});
    text->setReadOnly(true);
    common::ApplyScreenFont(text);
    if (m_kind == Kind::Hand) {
        common::ApplyScreenFont(label);
        auto* tick = ui.add<QCheckBox>(QStringLiteral("chkGeselecteerd"), {105, 1080, 1455, 255},
                                       QStringLiteral("Geselecteerd"));
        tick->setChecked(true);
        // indexOf gives the pane this widget serves now, since the strip binds the same widgets to
        // other panes while scrolling. The m_binding check ignores toggles made by bindPane
        // itself.
        connect(tick, &QCheckBox::toggled, this, [this, tick](bool on) {
            if (!m_binding)
                setTicked(m_strip->indexOf(tick), on);
        });
    } else {
        auto* remove = ui.add<QPushButton>(QStringLiteral("btVerwijderen"), {120, 1080, 2055, 330},
                                           QStringLiteral("Verwijder uit databank"));
        connect(remove, &QPushButton::clicked, this, [this, remove] {
            if (!m_loading)
                emit deleteClicked(m_strip->indexOf(remove));
        });
    }
    auto* preview =
        ui.add<QPushButton>(QStringLiteral("btVoorbeeld"), {3840, 1080, 1095, 330}, QStringLiteral("Voorbeeld"));
    auto* details =
        ui.add<QPushButton>(QStringLiteral("btDetails"), {5040, 1080, 1095, 330}, QStringLiteral("Details"));
    // A pane's commands wait until every pane is there.
    connect(preview, &QPushButton::clicked, this, [this, preview] {
        if (!m_loading)
            emit previewClicked(m_strip->indexOf(preview));
    });
    connect(details, &QPushButton::clicked, this, [this, details] {
        if (!m_loading)
            emit detailsClicked(m_strip->indexOf(details));
    });
    return pane;
}

void QuestionPanes::bindPane(QWidget* pane, int index)
{
    m_binding = true;
    // Names count from 1: index 2 gives "picVraag(3)" and "Vraagtekst 3".
    const QString number = QString::number(index + 1);
    pane->setObjectName(QStringLiteral("picVraag(") + number + QLatin1Char(')'));
    if (auto* label = pane->findChild<QLabel*>(QStringLiteral("lblVraagtekst")))
        label->setText(QStringLiteral("Vraagtekst ") + number);
    if (auto* text = pane->findChild<QPlainTextEdit*>(QStringLiteral("txtVraagtekst")))
        plat::setWidgetText(text, textAt(index));
    if (auto* tick = pane->findChild<QCheckBox*>(QStringLiteral("chkGeselecteerd")))
        tick->setChecked(isTicked(index));
    m_binding = false;
}

bool QuestionPanes::readTexts(QWidget* owner, const QString& title, const QString& message)
{
    // Each call takes a new generation. A clear or another load raises it, and the loop below then
    // sees the mismatch and gives up.
    const int generation = ++m_generation;
    // The progress window lets events run, so this object can be deleted during a step. The
    // QPointer is checked before any member is read again.
    QPointer<QuestionPanes> self(this);
    m_loading = true;
    m_texts.clear();
    {
        plat::BusyCursor hourglass;
        common::ProgressRun run(owner, title, message);
        for (qsizetype at = 0; at < m_ids.size(); at += kTextChunk) {
            m_texts.insert(getQuestionTexts(m_ids.mid(at, kTextChunk)));
            // Progress is the count read so far: for 2,500 questions the steps report 1,000, 2,000
            // and 2,500 of 2,500.
            const bool alive = run.step(double(std::min(at + kTextChunk, m_ids.size())), double(m_ids.size()));
            if (!alive || !self || generation != m_generation)
                return false;
        }
    }
    m_loading = false;
    return true;
}

bool QuestionPanes::load(const QList<qint32>& questionIDs, QWidget* owner, const QString& title, const QString& message)
{
    m_ids = questionIDs;
    // Every question starts ticked; reload puts the earlier ticks back afterwards.
    m_ticked = QList<bool>(m_ids.size(), true);
    // No panes exist while the texts are read, so no pane button or tick can refer to a list still
    // being filled.
    m_strip->setCount(0);
    if (!readTexts(owner, title, message))
        return false;
    // The strip is sent home before the new count is set, and then every pane in view is bound to
    // its new question.
    m_strip->home();
    m_strip->setCount(int(m_ids.size()));
    m_strip->rebindAll();
    return true;
}

bool QuestionPanes::reload(const QList<qint32>& questionIDs, QWidget* owner, const QString& title,
                           const QString& message)
{
    // Ticks are kept by question ID. Before [7 ticked, 9 unticked] and new questions [9, 12] give
    // [unticked, ticked], a new question defaulting to ticked.
    QHash<qint32, bool> before;
    for (qsizetype i = 0; i < m_ids.size(); ++i)
        before.insert(m_ids[i], m_ticked.value(i, true));
    if (!load(questionIDs, owner, title, message))
        return false;
    for (qsizetype i = 0; i < m_ids.size(); ++i)
        m_ticked[i] = before.value(m_ids[i], true);
    // A second rebind is needed because load bound the panes with every tick on.
    m_strip->rebindAll();
    return true;
}

void QuestionPanes::refreshTexts()
{
    // Reads all texts in one call without a progress window; IDs and ticks stay as they are.
    m_texts = getQuestionTexts(m_ids);
    m_strip->rebindAll();
}

bool QuestionPanes::refreshTexts(QWidget* owner, const QString& title, const QString& message)
{
    if (!readTexts(owner, title, message))
        return false;
    m_strip->rebindAll();
    return true;
}

void QuestionPanes::clear()
{
    // Raising the generation makes a readTexts still in its loop give up at its next step.
    ++m_generation;
    m_loading = false;
    m_ids.clear();
    m_ticked.clear();
    m_texts.clear();
    m_strip->setCount(0);
    m_strip->home();
}

void QuestionPanes::setTicked(int pane, bool on)
{
    // An index out of range or an unchanged tick does nothing, so ticked() is sent only for real
    // changes.
    if (pane < 0 || pane >= m_ticked.size() || m_ticked[pane] == on)
        return;
    m_ticked[pane] = on;
    m_strip->rebind(pane);
    // The rebind's own setChecked is ignored through m_binding, so the signal is sent once.
    emit ticked(pane, on);
}

void QuestionPanes::setAllTicked(bool on)
{
    m_ticked.fill(on);
    m_strip->rebindAll();
}

int QuestionPanes::tickedCount() const
{
    return int(m_ticked.count(true));
}

QList<qint32> QuestionPanes::tickedQuestions() const
{
    QList<qint32> ids;
    // value() gives false for an index beyond m_ticked.
    for (qsizetype i = 0; i < m_ids.size(); ++i)
        if (m_ticked.value(i))
            ids.append(m_ids[i]);
    return ids;
}

QWidget* QuestionPanes::paneWidget(int pane) const
{
    return m_strip->pane(pane);
}

QWidget* QuestionPanes::paneControl(int pane, const QString& name) const
{
    QWidget* widget = paneWidget(pane);
    return widget ? widget->findChild<QWidget*>(name) : nullptr;
}

} // namespace zv
