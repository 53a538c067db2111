/*
 * Builds and drives the strip of answer blocks for one question. In edit mode each block has a
 * text box with Goed and Fout radio buttons; in view mode it has a read-only text and a mark
 * label. The answers live in m_items. PaneStrip creates block widgets through makeBlock and fills
 * a block for a 0-based index through bindBlock. Edits in a block are written back into m_items by
 * the block's number and then emit edited(); changes made in code go into m_items first and then
 * rebind the affected pane. m_current holds the 1-based block in use and is set by clicks, focus,
 * scrolling and the strip settling.
 */
#include "composer/bank/answer_strip.h"

#include "common/window_helpers.h"
#include "composer/bank/bank_helpers.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/ui.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>

#include <algorithm>

namespace zv {

namespace {

QFont blockLabelFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(9.75);
    return font;
}

// Each pane is one block high and each scroll step moves one whole block. Edit mode uses a glide
// step of 6 and view mode 3.
PaneStrip::Geometry answerGeometry(AnswerStrip::Mode mode)
{
    PaneStrip::Geometry g;
    g.pitch = AnswerStrip::BlockHeight;
    g.tail = 0;
    g.smallChange = AnswerStrip::BlockHeight;
    g.largeChange = AnswerStrip::BlockHeight;
    g.glideStep = mode == AnswerStrip::Mode::Edit ? 6 : 3;
    return g;
}

template <class T>
T* childNamed(const QWidget* block, const char* name)
{
    // A null block gives null, and only direct children of the block are searched.
    return block ? block->findChild<T*>(QLatin1String(name), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace

QString markText(bool correct)
{
    return correct ? QStringLiteral("Goed") : QStringLiteral("Fout");
}

AnswerStrip::AnswerStrip(QWidget* mask, QScrollBar* bar, Mode mode)
    : QObject(mask),
      m_mode(mode),
      m_panes(new PaneStrip(mask, bar, QStringLiteral("picAntwoorden"), answerGeometry(mode), PaneStrip::Panes::All))
{
    // PaneStrip calls the first lambda to create a block inside its strip and the second to fill a
    // block for a 0-based index.
    m_panes->setPaneFactory([this](QWidget* strip) { return makeBlock(strip); },
                            [this](QWidget* block, int index) { bindBlock(block, index); });
    // settled passes a scroll value in pixels: a value of 2 × BlockHeight makes block 3 current.
    connect(m_panes, &PaneStrip::settled, this, [this](int value) { m_current = value / BlockHeight + 1; });
    // Block 1 is in the design, marked "Goed".
    m_items = {QuestionItem{QString(), true}};
    m_panes->setCount(1);
}

QWidget* AnswerStrip::makeBlock(QWidget* strip)
{
    // 515 x 74 in the editor: the text 433 wide, the marks at 440. The viewer's mark stands on the label's row, so
    // its text takes the whole width.
    const int width = m_panes->mask()->width() + 2;
    const int textWidth = width - 82;
    // In the viewer the box runs to 6 pixels short of the block's right edge.
    const int boxWidth = m_mode == Mode::Edit ? textWidth : width - 6;
    auto* block = plat::addControl<QWidget>(strip, QStringLiteral("picAntwoord"), px(0, 0, width, BlockHeight));

    auto* label = plat::addControl<QLabel>(block, QStringLiteral("lblAntwoord"), QRect(), QStringLiteral("Antwoord  "));
    label->setFont(blockLabelFont());
    setBlue(label);
    // The label is sized to its text first, so the number can be placed after its measured width.
    label->adjustSize();
    label->move(0, 0);

    // The number stands 2 pixels right of the label's right edge.
    auto* number = plat::addControl<QLabel>(block, QStringLiteral("lblAntwoordNr"), QRect());
    number->setFont(blockLabelFont());
    setBlue(number);
    // The number gets the label's height, so both stand on one row.
    number->setGeometry(label->width() + 2, 0, 60, label->height());

    auto* text = plat::addControl<QPlainTextEdit>(block, QStringLiteral("txtAntwoord"), px(0, 16, boxWidth, 53));
    common::ApplyScreenFont(text);
    // Tab moves the focus out of the box instead of inserting a tab, so the marks can be reached
    // by key.
    text->setTabChangesFocus(true);

    if (m_mode == Mode::Edit) {
        // Each block's two marks are a group of their own: radio buttons of one parent exclude each other.
        auto* goed = plat::addControl<QRadioButton>(block, QStringLiteral("optGoed"), px(textWidth + 7, 16, 75, 16),
                                                    QStringLiteral("Goed"));
        auto* fout = plat::addControl<QRadioButton>(block, QStringLiteral("optFout"), px(textWidth + 7, 32, 75, 16),
                                                    QStringLiteral("Fout"));
        // m_binding skips changes that bindBlock itself makes, so filling a block never counts as
        // an edit.
        connect(text, &QPlainTextEdit::textChanged, this, [this, text] {
            if (m_binding)
                return;
            // The block's number is looked up at each change rather than captured when the block
            // is made.
            const int n = numberOf(text);
            if (n < 1 || n > count())
                return;
            m_items[n - 1].ItemText = plat::widgetText(text);
            emit edited();
        });
        // Only the button that turns on acts; the one turning off also fires toggled(false), and
        // that is ignored.
        connect(goed, &QRadioButton::toggled, this, [this, goed](bool on) {
            if (on)
                markClicked(goed, true);
        });
        connect(fout, &QRadioButton::toggled, this, [this, fout](bool on) {
            if (on)
                markClicked(fout, false);
        });
        // Filtered so that a mark getting the focus glides its block into view.
        goed->installEventFilter(this);
        fout->installEventFilter(this);
    } else {
        text->setReadOnly(true); // the text can be selected and copied, not changed
        // At the block's top right, flush with the mask's right edge.
        auto* mark = plat::addControl<QLabel>(block, QStringLiteral("lblGoedFout"),
                                              px(textWidth + 7, 0, width - textWidth - 11, 16));
        mark->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setBlue(mark);
    }

    // The block, label, text and the text's viewport all report presses to eventFilter; a plain
    // text edit receives its mouse presses on its viewport.
    block->installEventFilter(this);
    label->installEventFilter(this);
    text->installEventFilter(this);
    text->viewport()->installEventFilter(this);
    return block;
}

void AnswerStrip::bindBlock(QWidget* block, int index)
{
    // An index that m_items does not cover leaves the block untouched.
    if (index < 0 || index >= m_items.size())
        return;
    const QuestionItem& item = m_items[index];
    // Set while filling, so the textChanged and toggled handlers ignore these changes.
    m_binding = true;
    childNamed<QLabel>(block, "lblAntwoordNr")->setText(QString::number(index + 1));
    auto* text = childNamed<QPlainTextEdit>(block, "txtAntwoord");
    // The text is written only when it differs, so an unchanged box is not set again.
    if (plat::widgetText(text) != item.ItemText)
        plat::setWidgetText(text, item.ItemText);
    if (m_mode == Mode::Edit) {
        // Checking one mark unchecks the other, since both buttons share the block as parent.
        childNamed<QRadioButton>(block, item.Correct ? "optGoed" : "optFout")->setChecked(true);
    } else {
        childNamed<QLabel>(block, "lblGoedFout")->setText(markText(item.Correct));
    }
    m_binding = false;
}

void AnswerStrip::markClicked(QWidget* button, bool goed)
{
    // Checked here as well, because the toggled handlers also fire while a block is being bound.
    if (m_binding)
        return;
    const int n = numberOf(button);
    if (n < 1 || n > count())
        return;
    m_current = n;
    m_items[n - 1].Correct = goed;
    emit edited();
    // The focus moves to the block's text only while the window is enabled.
    if (QWidget* window = button->window(); window && window->isEnabled())
        if (QPlainTextEdit* text = textBox(n))
            text->setFocus(Qt::OtherFocusReason);
}

bool AnswerStrip::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only records the current block; the event then goes on to be handled as usual.
    if (widget && event->type() == QEvent::MouseButtonPress) {
        // A click on the block, its label or its text makes the block current.
        const int n = numberOf(widget);
        if (n >= 1)
            m_current = n;
    } else if (widget && event->type() == QEvent::FocusIn) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Only Tab and Backtab count as keyboard, so a text focused by a mouse click does not
        // scroll.
        const bool byKeyboard = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
        // A mark receiving the focus glides its block into view; so does a text reached by Tab, which would
        // otherwise take typing while out of sight.
        if (qobject_cast<QRadioButton*>(widget) || (byKeyboard && qobject_cast<QPlainTextEdit*>(widget))) {
            const int n = numberOf(widget);
            if (n >= 1)
                scrollToBlock(n);
        }
    }
    return QObject::eventFilter(watched, event);
}

void AnswerStrip::setCurrent(int number)
{
    // Number 0 gives 1, and number 9 with 4 blocks gives 4; a count of 0 still gives 1.
    m_current = std::clamp(number, 1, std::max(1, count()));
}

QString AnswerStrip::text(int number) const
{
    // A number out of range gives an empty string instead of failing.
    return number >= 1 && number <= count() ? m_items[number - 1].ItemText : QString();
}

bool AnswerStrip::isCorrect(int number) const
{
    return number >= 1 && number <= count() && m_items[number - 1].Correct;
}

void AnswerStrip::setText(int number, const QString& stored)
{
    if (number < 1 || number > count())
        return;
    m_items[number - 1].ItemText = stored;
    // Only the block at that 0-based index is refilled.
    m_panes->rebind(number - 1);
}

void AnswerStrip::setCorrect(int number, bool correct)
{
    if (number < 1 || number > count())
        return;
    m_items[number - 1].Correct = correct;
    m_panes->rebind(number - 1);
}

void AnswerStrip::addBlock()
{
    // A new answer starts empty and marked Fout.
    m_items.append(QuestionItem{QString(), false});
    m_panes->setCount(count());
}

void AnswerStrip::removeBlock(int number)
{
    // The last remaining block is not removed, so at least one block stays.
    if (number < 1 || number > count() || count() <= 1)
        return;
    m_items.removeAt(number - 1);
    // Each block from the removed one onward is refilled, since it now shows the next answer. The
    // count is lowered only afterwards.
    for (int i = number - 1; i < count(); ++i)
        m_panes->rebind(i);
    m_panes->setCount(count());
}

void AnswerStrip::setItems(const QList<QuestionItem>& items)
{
    // An empty list becomes one default answer, so the strip never holds zero blocks.
    m_items = items.isEmpty() ? QList<QuestionItem>{QuestionItem{}} : items;
    m_panes->setCount(count());
    m_panes->rebindAll();
    m_panes->home();
    // m_current is capped at the new count.
    m_current = std::min(m_current, count());
}

void AnswerStrip::scrollToBlock(int number)
{
    if (number < 1 || number > count())
        return;
    m_panes->scrollToPane(number - 1);
    // Already in view: no change of value, but the block is the one meant.
    m_current = number;
}

QWidget* AnswerStrip::block(int number) const
{
    // number is 1-based and the pane index is 0-based.
    return m_panes->pane(number - 1);
}

QPlainTextEdit* AnswerStrip::textBox(int number) const
{
    return childNamed<QPlainTextEdit>(block(number), "txtAntwoord");
}

QLabel* AnswerStrip::numberLabel(int number) const
{
    return childNamed<QLabel>(block(number), "lblAntwoordNr");
}

QRadioButton* AnswerStrip::goedButton(int number) const
{
    return childNamed<QRadioButton>(block(number), "optGoed");
}

QRadioButton* AnswerStrip::foutButton(int number) const
{
    return childNamed<QRadioButton>(block(number), "optFout");
}

QLabel* AnswerStrip::markLabel(int number) const
{
    return childNamed<QLabel>(block(number), "lblGoedFout");
}

void AnswerStrip::applyScreenFont()
{
    // Each block's text box, from 1 to count, gets the screen font; a null box is skipped by
    // ApplyScreenFont's own check.
    for (int n = 1; n <= count(); ++n)
        common::ApplyScreenFont(textBox(n));
}

} // namespace zv
