/*
 * Implements the shared bank-window helpers: caption and frame colours, design pixels as twips,
 * the store-failure message, the question's three lists filled from the caches, and the level
 * tags. LimitedTextBox sends typing, input-method commits and pastes through fitting, which counts
 * room in stored characters (CR LF line ends), so all three routes refuse or shorten text by one
 * rule. KeyPreview is an application-wide event filter with its form as parent, so it is deleted
 * with the window.
 */
#include "composer/bank/bank_helpers.h"

#include "common/messages.h"
#include "common/program_context.h"
#include "common/window_helpers.h"
#include "composer/store/caches.h"
#include "composer/store/catalogue_store.h"
#include "platform/widgets/lists.h"
#include "platform/widgets/windows.h"

#include <QApplication>
#include <QGroupBox>
#include <QImageReader>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QTextCursor>

#include <algorithm>

namespace zv {

namespace {

// Stored length of a widget text: each line end becomes CR LF.
int storedLength(const QString& widgetText)
{
    // The widget holds one '\n' per line end; adding their count gives the CR LF length: "ab\ncd"
    // is 5 characters in the box, 6 stored.
    return int(widgetText.size() + widgetText.count(QLatin1Char('\n')));
}

// The key handler of one window, on the application so that it sees keys before the focused control.
class KeyPreview : public QObject {
public:
    // With the form as its parent it is deleted with it; being installed on qApp lets eventFilter
    // see the events of every object in the application.
    KeyPreview(plat::Form* form, std::function<bool(QKeyEvent*)> handler)
        : QObject(form),
          m_form(form),
          m_handler(std::move(handler))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // m_form is a QPointer, so once the form is destroyed it reads null and every key passes
        // on.
        if (event->type() != QEvent::KeyPress || !m_form)
            return false;
        // A key goes to the control with the focus first and on to its parents while unused; the handler sees
        // it at the first of them inside the window, and a key it takes goes no further.
        auto* widget = qobject_cast<QWidget*>(watched);
        // Keys for widgets of other windows pass untouched.
        if (!widget || !(widget == m_form || m_form->isAncestorOf(widget)))
            return false;
        // The handler's answer is the filter's: true stops the key, false lets it reach the
        // control.
        return m_handler(static_cast<QKeyEvent*>(event));
    }

private:
    QPointer<plat::Form> m_form;
    std::function<bool(QKeyEvent*)> m_handler;
};

} // namespace

void setBlue(QWidget* control)
{
    common::setTextColour(control, kBlue);
}

void setFrameColour(QGroupBox* frame, const QColor& colour)
{
    // The application palette's text colour for the frame is read before the frame gets its own
    // colour; it is what the children are given back.
    const QColor normal = QApplication::palette(frame).color(QPalette::WindowText);
    common::setTextColour(frame, colour);
    // The frame's colour would pass on to its controls; they keep the normal one (blue labels set their own).
    for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // A child whose palette already sets its own text colour, such as a label made blue, keeps
        // it.
        if (child->palette().isBrushSet(QPalette::Active, QPalette::WindowText))
            continue;
        QPalette p = child->palette();
        p.setColor(QPalette::WindowText, normal);
        child->setPalette(p);
    }
}

QRect px(int left, int top, int width, int height)
{
    return plat::pixelsToTwips(QRect(left, top, width, height));
}

void fixDialogFrame(plat::Form* form, int widthTwips, int heightTwips)
{
    common::setFixedInnerSizeTwips(form, widthTwips, heightTwips);
}

void reportStoreFailure(int error)
{
    common::showMessage(QStringLiteral("Main"), 13, common::program().ProgramName, plat::Buttons::Ok,
                        plat::Icon::Critical, common::MessageFill::error(error));
}

bool isCached(const QList<Category>& cache, qint32 id)
{
    // Linear search by ID; an empty cache gives false.
    return std::any_of(cache.begin(), cache.end(), [id](const Category& c) { return c.ID == id; });
}

void fillQuestionLists(const Question& question, plat::ItemListInterface& topics, plat::ItemListInterface& groups,
                       plat::ItemListInterface& pictures)
{
    // Each list is emptied before it is filled, so calling again does not double the entries; IDs
    // missing from the caches are skipped instead of shown without a name.
    topics.clear();
    for (qint32 id : question.Topics)
        if (isCached(TopicCache, id))
            topics.add(GetTopicName(id), id);
    groups.clear();
    for (const QuestionGroup& g : question.Groups)
        if (isCached(GroupCache, g.GroupID))
            groups.add(GetGroupName(g.GroupID) + levelTag(g.Level), g.GroupID);
    pictures.clear();
    if (!question.HasPictures)
        return;
    // The pictures are fetched in one batch; walking question.Pictures rather than the hash keeps
    // the question's order, and an ID the batch did not return is left out.
    const QHash<qint32, ScaledPicture> found = getPicturesScaled(question.Pictures);
    for (qint32 id : question.Pictures) {
        const auto picture = found.constFind(id);
        if (picture != found.constEnd())
            pictures.add(picture->name, id);
    }
}

QString levelTag(int level)
{
    static const QString letters = QStringLiteral("EGM");
    // Level 2 gives " [G]"; level 7 or 0 gives " [?]", still four characters.
    const QChar letter = level >= 1 && level <= 3 ? letters[level - 1] : QLatin1Char('?');
    return QStringLiteral(" [") + letter + QLatin1Char(']');
}

int levelOfEntry(const QString& entry)
{
    // The letter sits just before the closing bracket: "Klas 3 [G]" has 'G' at size - 2, giving 2.
    // The bracket itself is not checked; fewer than two characters cannot hold a tag.
    if (entry.size() < 2)
        return 0;
    const QChar c = entry[entry.size() - 2];
    if (c == QLatin1Char('E'))
        return 1;
    if (c == QLatin1Char('G'))
        return 2;
    if (c == QLatin1Char('M'))
        return 3;
    return 0;
}

QString LimitedTextBox::fitting(const QString& text) const
{
    // A limit of zero or below lets everything in.
    if (m_limit <= 0)
        return text;
    const int now = storedLength(toPlainText());
    // selectedText gives line breaks as U+2029; they are turned back into '\n' so that
    // storedLength counts each as two.
    const int selected =
        storedLength(textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')));
    // Room is the limit minus what stays after the selection is replaced: limit 10, text "abc\nde"
    // (7 stored), selection "c\nd" (4 stored) gives 10 - 3 = 7.
    int room = m_limit - (now - selected);
    QString taken;
    // Characters are taken in order until the next does not fit; with one place left a '\n' ends
    // the run even if later characters would fit.
    for (const QChar c : text) {
        const int size = c == QLatin1Char('\n') ? 2 : 1;
        if (room < size)
            break;
        taken += c;
        room -= size;
    }
    return taken;
}

void LimitedTextBox::keyPressEvent(QKeyEvent* event)
{
    // Return or Enter with no modifier but Keypad or Shift counts as a line end; with others the
    // key passes unchecked.
    const bool lineEnd = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                         !(event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier));
    const QString typed = lineEnd ? QStringLiteral("\n") : event->text();
    // Only printable text or a line end inserts; navigation, deletion and control keys always
    // pass, so a full box can still be edited and shortened. A key whose text does not fit whole
    // is refused whole.
    const bool inserts = !isReadOnly() && !typed.isEmpty() && (lineEnd || typed.at(0).isPrint());
    if (inserts && fitting(typed).size() < typed.size()) {
        event->accept(); // full: the key is refused
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void LimitedTextBox::inputMethodEvent(QInputMethodEvent* event)
{
    // Only the committed text is limited; the preedit text shown while composing is not.
    if (!event->commitString().isEmpty()) {
        const QString fits = fitting(event->commitString());
        if (fits.size() < event->commitString().size()) {
            // A copy with the shortened commit string and the same preedit, attributes and
            // replacement range, so the rest of the composition goes on as before.
            QInputMethodEvent shorter(event->preeditString(), event->attributes());
            shorter.setCommitString(fits, event->replacementStart(), event->replacementLength());
            QPlainTextEdit::inputMethodEvent(&shorter);
            return;
        }
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void LimitedTextBox::insertFromMimeData(const QMimeData* source)
{
    // Non-text data, or no limit, takes the default path.
    if (!source || !source->hasText() || m_limit <= 0) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QString text = source->text();
    // Line ends are made single '\n' first; otherwise a CR LF would count 1 + 2 = 3 stored
    // characters in fitting.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // insertPlainText replaces the selection, which fitting has already discounted.
    insertPlainText(fitting(text));
}

void installKeyPreview(plat::Form* form, std::function<bool(QKeyEvent*)> handler)
{
    // Not lost: the form owns the preview as its QObject parent.
    new KeyPreview(form, std::move(handler));
}

void copyListEntries(const plat::ItemList& from, plat::ItemList& to)
{
    to.clear();
    for (int row = 0; row < from.count(); ++row)
        to.add(from.text(row), from.itemData(row));
}

QStringList pictureExtensions(const QStringList& first)
{
    QStringList others;
    // Format names are lower-cased, so names that differ only in case collapse into one; those
    // already in `first` are skipped so they keep their place.
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        const QString extension = QString::fromLatin1(format).toLower();
        if (!first.contains(extension) && !others.contains(extension))
            others << extension;
    }
    // Only the others are sorted; `first` keeps the caller's order.
    others.sort();
    return first + others;
}

} // namespace zv
