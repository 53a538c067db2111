/*
 * Implements MR's shared window helpers over the platform widgets and the suite's common code.
 * Messages go through plat::dialogs(), titled from the program context. Access keys come from
 * common's search over the window's control collection. showModal runs a local event loop that
 * ends when the registry reports the window unloaded.
 */
#include "correction/shell/shell_helpers.h"

#include "common/access_keys.h"
#include "common/program_context.h"
#include "common/window_helpers.h"
#include "correction/store/answer_lists.h"
#include "platform/core/errors.h"
#include "platform/core/text.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/lists.h"
#include "platform/widgets/windows.h"

#include <QEventLoop>
#include <QGroupBox>
#include <QPointer>
#include <QScrollBar>

namespace mr {

QString Translate(const QString& text)
{
    return text;
}

void AssignAccessKeys(QWidget* window, const QString& tag)
{
    const QList<QObject*> controls = common::controlCollection(window);
    if (controls.isEmpty())
        return;
    common::AccessKeySearch search;
    // Only controls with the exact tag enter the search. ControlIndex keeps each one's place in
    // controls, so the sort below may reorder entries and each caption still lands on its own
    // control.
    for (int index = 0; index < controls.size(); ++index) {
        if (plat::tag(controls.at(index)) != tag)
            continue;
        const QString caption = plat::controlCaption(controls.at(index));
        common::AccessKeyEntry entry;
        entry.Caption = common::StripAmpersands(caption);
        entry.ControlIndex = index;
        entry.Letters = common::CandidateLetters(caption);
        search.Entries.push_back(entry);
    }
    if (search.Entries.empty())
        return;
    common::SortByLetterCount(search.Entries);
    common::FindAccessKeys(search);
    for (const common::AccessKeyEntry& entry : search.Entries)
        if (entry.Active)
            plat::setControlCaption(controls.at(entry.ControlIndex), common::markedCaption(entry));
}

QString lineBreak()
{
    return common::program().LineBreak;
}

plat::Answer message(const QString& text, plat::Icon icon, plat::Buttons buttons, const QString& title)
{
    return plat::dialogs().message(text, title.isEmpty() ? common::program().ProgramName : title, buttons, icon);
}

bool reportStoreError(int error)
{
    if (error == 0)
        return false;
    // Error 13 thus reads "Onverwachte fout 13:", then two line breaks making an empty line, then
    // plat::err::description(13).
    message(QStringLiteral("Onverwachte fout ") + QString::number(error) + QStringLiteral(":") + lineBreak() +
                lineBreak() + plat::err::description(error),
            plat::Icon::Critical);
    return true;
}

QList<int> ListMarks::markedRows() const
{
    return m_list.selectedRows();
}

void ListMarks::mark(int row)
{
    // A row outside the list is ignored: nothing is marked and no click is raised.
    if (row < 0 || row >= m_list.count())
        return;
    m_list.setSelected(row, true);
    emit m_list.clicked(row);
}

QString typedAnswerLetters(const QString& text)
{
    return NormalizeAnswer(plat::Trim(text));
}

void setInputColour(QWidget* control, const QColor& colour)
{
    common::setTextColour(control, colour);
    QPalette palette = control->palette();
    palette.setColor(QPalette::Text, colour);
    control->setPalette(palette);
}

void setBold(QWidget* control)
{
    QFont font = control->font();
    font.setBold(true);
    control->setFont(font);
}

void setFrameTitleColour(QGroupBox* frame, const QColor& colour)
{
    // The controls inside would take the frame's colours over: each keeps its own text colours explicitly.
    for (QWidget* control : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->testAttribute(Qt::WA_SetPalette))
            continue;
        QPalette own = control->palette();
        // Each role set to its own current value becomes explicit in the palette, so the frame's
        // colour no longer reaches this control.
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            own.setColor(role, own.color(role));
        control->setPalette(own);
    }
    // This runs after the children are pinned; in the other order they would already carry the
    // frame's colour.
    common::setTextColour(frame, colour);
}

void scrollRowIntoView(QScrollBar* bar, int row, int visibleRows)
{
    if (!bar->isEnabled())
        return;
    const int top = bar->value();
    // Top 10 with 5 visible rows shows rows 10 to 14. Row 8 sets the value to 8; row 17 sets it to
    // 13, so row 17 is the bottom row; rows 10 to 14 change nothing.
    if (row < top)
        bar->setValue(row);
    else if (row > top + visibleRows - 1)
        bar->setValue(row - (visibleRows - 1));
}

void putInFront(plat::ItemList& list, const QString& text, qint64 itemData)
{
    // Entries are copied with their item data, then the list is cleared and refilled with the new
    // entry first.
    QList<QPair<QString, qint64>> entries;
    for (int row = 0; row < list.count(); ++row)
        entries.append({list.text(row), list.itemData(row)});
    list.clear();
    list.add(text, itemData);
    for (const auto& [entryText, entryData] : entries)
        list.add(entryText, entryData);
}

void showModal(const QString& formName)
{
    plat::Form* window = plat::loadWindow(formName);
    if (!window)
        return;
    QPointer<plat::Form> guard(window);
    window->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    // Names compare without case, and the loop ends on this window's unload however it closes.
    QObject::connect(&plat::windows(), &plat::WindowRegistry::windowUnloaded, &loop, [&](const QString& name) {
        if (name.compare(formName, Qt::CaseInsensitive) == 0)
            loop.quit();
    });
    window->showAndRaise();
    // A quit before exec is lost, so a window already deleted or closing while being shown does
    // not start the loop.
    if (guard && !guard->isClosing())
        loop.exec();
}

} // namespace mr
