/*
 * Implements the scripted dialog service. The fluent setters fill optional expectations on one
 * script entry, and each expect method appends an entry of one kind to a deque. Each dialog
 * request records itself, takes the front entry, checks whichever expectations that entry set with
 * ADD_FAILURE, and returns the scripted answer or a fallback. Requests stay recorded in order
 * whether or not an entry matched, and messages, messageTexts and fileRequests filter that record
 * by kind. An entry with no expectations set accepts any request of its kind.
 */
#include "platform/testsupport/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace plat::test {

// The text after the switch is used only for a value outside the five named kinds, such as one
// made by casting an int.
QString toString(DialogKind kind)
{
    switch (kind) {
    case DialogKind::Message:
        return "message box";
    case DialogKind::OpenFile:
        return "open-file dialog";
    case DialogKind::SaveFile:
        return "save-file dialog";
    case DialogKind::Color:
        return "colour dialog";
    case DialogKind::Font:
        return "font dialog";
    }
    return "dialog";
}

// ---- Script entries ---------------------------------------------------------------------------------------

MessageScript& MessageScript::text(const QString& exact)
{
    // Each setter stores into an optional and returns the script itself so calls chain; setting
    // the same expectation twice keeps only the last value.
    m_text = exact;
    return *this;
}
MessageScript& MessageScript::textContains(const QString& part)
{
    m_textContains = part;
    return *this;
}
MessageScript& MessageScript::title(const QString& exact)
{
    m_title = exact;
    return *this;
}
MessageScript& MessageScript::buttons(Buttons buttons)
{
    m_buttons = buttons;
    return *this;
}
MessageScript& MessageScript::icon(Icon icon)
{
    m_icon = icon;
    return *this;
}
MessageScript& MessageScript::defaultButton(Answer answer)
{
    m_defaultButton = answer;
    return *this;
}
MessageScript& MessageScript::answer(Answer answer)
{
    m_answer = answer;
    return *this;
}

FileScript& FileScript::title(const QString& exact)
{
    m_title = exact;
    return *this;
}
FileScript& FileScript::filter(const QString& exact)
{
    m_filter = exact;
    return *this;
}
FileScript& FileScript::initialFolder(const QString& exact)
{
    m_initialFolder = exact;
    return *this;
}
FileScript& FileScript::fileName(const QString& exact)
{
    m_fileName = exact;
    return *this;
}
FileScript& FileScript::defaultExt(const QString& exact)
{
    m_defaultExt = exact;
    return *this;
}
FileScript& FileScript::choose(const QString& path)
{
    // A zero error together with the path marks success; answerFile later gives this path the
    // request's default extension.
    m_result = {0, path};
    return *this;
}
FileScript& FileScript::cancel()
{
    // The path is cleared so a cancelled result carries none; this is also the entry's state when
    // no result is set.
    m_result = {err::Cancel, {}};
    return *this;
}
FileScript& FileScript::fail(int error)
{
    m_result = {error, {}};
    return *this;
}

ColorScript& ColorScript::initial(quint32 bgr)
{
    m_initial = bgr;
    return *this;
}
ColorScript& ColorScript::choose(quint32 bgr)
{
    // The error is reset so a choose after cancel or fail wins: whichever of the three is called
    // last decides the outcome.
    m_error = 0;
    m_color = bgr;
    return *this;
}
ColorScript& ColorScript::cancel()
{
    // m_color is left as it is, because chooseColor never reads it while the error is non-zero.
    m_error = err::Cancel;
    return *this;
}
ColorScript& ColorScript::fail(int error)
{
    m_error = error;
    return *this;
}

FontScript& FontScript::minSize(int points)
{
    m_minSize = points;
    return *this;
}
FontScript& FontScript::maxSize(int points)
{
    m_maxSize = points;
    return *this;
}
FontScript& FontScript::choose(const QFont& font)
{
    m_error = 0;
    m_font = font;
    return *this;
}
FontScript& FontScript::cancel()
{
    m_error = err::Cancel;
    return *this;
}
FontScript& FontScript::fail(int error)
{
    m_error = error;
    return *this;
}

// ---- The service ------------------------------------------------------------------------------------------

namespace {

// Quotes a string for failure messages and writes each CR LF pair as the four visible characters
// \r\n, so a multi-line text stays on one output line; a lone CR or LF is left as it is.
std::string show(const QString& s)
{
    QString t = s;
    t.replace("\r\n", "\\r\\n");
    return ('"' + t + '"').toStdString();
}

// Compares only when the script set an expectation and needs just operator== on T; the failure
// names the field and the request but not the two values.
template <class T>
void check(const std::optional<T>& expected, const T& actual, const char* what, const QString& context)
{
    if (expected && !(*expected == actual))
        ADD_FAILURE() << "Scripted dialog: " << what << " differs for " << context.toStdString();
}

// The string version also prints both values, for example: title is "Save", expected "Open"
// (context).
void checkText(const std::optional<QString>& expected, const QString& actual, const char* what, const QString& context)
{
    if (expected && *expected != actual)
        ADD_FAILURE() << "Scripted dialog: " << what << " is " << show(actual) << ", expected " << show(*expected)
                      << " (" << context.toStdString() << ")";
}

QString describeMessage(const MessageRequest& r)
{
    // The text is copied before replace so the request is not changed; the four values go into one
    // arg call, so a % sign inside one value is not taken as a placeholder for the next.
    return QString("message box \"%1\" (title \"%2\", %3, icon %4)")
        .arg(QString(r.text).replace("\r\n", "\\r\\n"), r.title, toString(r.buttons), toString(r.icon));
}

QString describeFile(DialogKind kind, const FileRequest& r)
{
    return QString("%1 \"%2\" (filter \"%3\", folder \"%4\", file \"%5\")")
        .arg(toString(kind), r.title, r.filter, r.initialFolder, r.fileName);
}

} // namespace

ScriptedDialogs::ScriptedDialogs() = default;

// Reports every entry still waiting, so a test that scripted a dialog the program never showed
// fails when the service is destroyed.
ScriptedDialogs::~ScriptedDialogs()
{
    verifyAllAnswered();
}

// The script objects live on the heap behind unique_ptr, so the references the expect methods
// return stay usable while the entry waits in the deque, and stop being valid once the entry is
// taken and answered.
ScriptedDialogs::Entry& ScriptedDialogs::push(DialogKind kind)
{
    Entry e;
    e.kind = kind;
    m_script.push_back(std::move(e));
    return m_script.back();
}

MessageScript& ScriptedDialogs::expectMessage()
{
    // Only the pointer that matches the kind is set; take checks the kind first, so the answering
    // method can dereference that pointer without a null check.
    Entry& e = push(DialogKind::Message);
    e.message = std::make_unique<MessageScript>();
    return *e.message;
}

MessageScript& ScriptedDialogs::expectMessage(const QString& exactText)
{
    return expectMessage().text(exactText);
}

FileScript& ScriptedDialogs::expectOpenFile()
{
    Entry& e = push(DialogKind::OpenFile);
    e.file = std::make_unique<FileScript>();
    return *e.file;
}

FileScript& ScriptedDialogs::expectSaveFile()
{
    Entry& e = push(DialogKind::SaveFile);
    e.file = std::make_unique<FileScript>();
    return *e.file;
}

ColorScript& ScriptedDialogs::expectColor()
{
    Entry& e = push(DialogKind::Color);
    e.color = std::make_unique<ColorScript>();
    return *e.color;
}

FontScript& ScriptedDialogs::expectFont()
{
    Entry& e = push(DialogKind::Font);
    e.font = std::make_unique<FontScript>();
    return *e.font;
}

int ScriptedDialogs::pending() const
{
    return int(m_script.size());
}

void ScriptedDialogs::verifyAllAnswered()
{
    // Names each leftover entry by its kind, adding the exact or contained message text when one
    // was set, for example message box "Quit?".
    for (const Entry& e : m_script) {
        QString what = toString(e.kind);
        if (e.message && e.message->m_text)
            what += " " + QString::fromStdString(show(*e.message->m_text));
        else if (e.message && e.message->m_textContains)
            what += " containing " + QString::fromStdString(show(*e.message->m_textContains));
        ADD_FAILURE() << "Scripted dialog never shown: " << what.toStdString();
    }
    // Clearing makes each leftover entry reported once: the destructor calls this again and then
    // finds nothing.
    m_script.clear();
}

QList<MessageRequest> ScriptedDialogs::messages() const
{
    QList<MessageRequest> result;
    // Filtering keeps the order of the record and includes requests that matched no script entry.
    for (const RecordedDialog& r : m_recorded)
        if (r.kind == DialogKind::Message)
            result << r.message;
    return result;
}

QStringList ScriptedDialogs::messageTexts() const
{
    QStringList result;
    for (const MessageRequest& m : messages())
        result << m.text;
    return result;
}

QList<FileRequest> ScriptedDialogs::fileRequests() const
{
    QList<FileRequest> result;
    for (const RecordedDialog& r : m_recorded)
        if (r.kind == DialogKind::OpenFile || r.kind == DialogKind::SaveFile)
            result << r.file;
    return result;
}

// Consumes the front entry only, and only when its kind matches. With script [OpenFile, Message],
// a message box that comes first fails and leaves OpenFile at the front. A later openFile then
// consumes it, and the Message entry waits for the next box.
std::optional<ScriptedDialogs::Entry> ScriptedDialogs::take(DialogKind kind, const QString& describe)
{
    if (m_script.empty()) {
        ADD_FAILURE() << "Unexpected " << describe.toStdString() << ": nothing scripted";
        return std::nullopt;
    }
    if (m_script.front().kind != kind) {
        ADD_FAILURE() << "Unexpected " << describe.toStdString() << ": the script expects a "
                      << toString(m_script.front().kind).toStdString() << " next";
        return std::nullopt;
    }
    // The entry is moved out before pop_front so its script objects outlive the deque slot until
    // the caller has read them.
    Entry e = std::move(m_script.front());
    m_script.pop_front();
    return e;
}

Answer ScriptedDialogs::showMessage(const MessageRequest& request)
{
    // The request is recorded before any check, and also when no entry matches, so all() shows
    // everything the program asked for.
    RecordedDialog rec;
    rec.kind = DialogKind::Message;
    rec.message = request;
    const QString context = describeMessage(request);
    std::optional<Entry> e = take(DialogKind::Message, context);
    rec.scripted = e.has_value();
    m_recorded << rec;
    // With no usable entry the box gets its escape answer, as if the user dismissed it.
    if (!e)
        return escapeAnswer(request.buttons);

    const MessageScript& s = *e->message;
    checkText(s.m_text, request.text, "text", context);
    // textContains is checked apart from text; both may be set, and then both must hold.
    if (s.m_textContains && !request.text.contains(*s.m_textContains))
        ADD_FAILURE() << "Scripted dialog: text does not contain " << show(*s.m_textContains) << " ("
                      << context.toStdString() << ")";
    checkText(s.m_title, request.title, "title", context);
    if (s.m_buttons && *s.m_buttons != request.buttons)
        ADD_FAILURE() << "Scripted dialog: buttons are " << toString(request.buttons).toStdString() << ", expected "
                      << toString(*s.m_buttons).toStdString() << " (" << context.toStdString() << ")";
    if (s.m_icon && *s.m_icon != request.icon)
        ADD_FAILURE() << "Scripted dialog: icon is " << toString(request.icon).toStdString() << ", expected "
                      << toString(*s.m_icon).toStdString() << " (" << context.toStdString() << ")";
    check(s.m_defaultButton, request.defaultButton, "default button", context);

    // Without a scripted answer the escape answer is used. Either way, an answer that is not one
    // of the box's buttons (such as Yes for an OK-only box) fails the test but is still returned.
    const Answer answer = s.m_answer.value_or(escapeAnswer(request.buttons));
    if (!answersOf(request.buttons).contains(answer))
        ADD_FAILURE() << "Scripted dialog: answer " << toString(answer).toStdString() << " is not a button of "
                      << context.toStdString();
    return answer;
}

FileResult ScriptedDialogs::answerFile(DialogKind kind, const FileRequest& request)
{
    RecordedDialog rec;
    rec.kind = kind;
    rec.file = request;
    const QString context = describeFile(kind, request);
    std::optional<Entry> e = take(kind, context);
    rec.scripted = e.has_value();
    m_recorded << rec;
    // An unmatched file request comes back cancelled, with no path.
    if (!e)
        return {err::Cancel, {}};
    const FileScript& s = *e->file;
    checkText(s.m_title, request.title, "title", context);
    checkText(s.m_filter, request.filter, "filter", context);
    checkText(s.m_initialFolder, request.initialFolder, "initial folder", context);
    checkText(s.m_fileName, request.fileName, "file name", context);
    checkText(s.m_defaultExt, request.defaultExt, "default extension", context);
    // Only a successful result passes through withDefaultExtension with the request's extension;
    // cancelled and failed results keep their empty path.
    FileResult result = s.m_result;
    if (result.ok())
        result.path = withDefaultExtension(result.path, request.defaultExt);
    return result;
}

// Open and save share answerFile; the kind passed in decides which entry kind matches, so an
// open-file entry never answers a save request.
FileResult ScriptedDialogs::openFile(const FileRequest& request)
{
    return answerFile(DialogKind::OpenFile, request);
}

FileResult ScriptedDialogs::saveFile(const FileRequest& request)
{
    return answerFile(DialogKind::SaveFile, request);
}

ColorResult ScriptedDialogs::chooseColor(const ColorRequest& request)
{
    RecordedDialog rec;
    rec.kind = DialogKind::Color;
    rec.color = request;
    // The initial colour is shown in hexadecimal, so 255 appears as 0xff.
    const QString context =
        QString("colour dialog \"%1\" (initial 0x%2)").arg(request.title).arg(request.initial, 0, 16);
    std::optional<Entry> e = take(DialogKind::Color, context);
    rec.scripted = e.has_value();
    m_recorded << rec;
    // Unmatched, cancelled and failed colour requests all give back the request's initial colour
    // rather than a scripted one.
    if (!e)
        return {err::Cancel, request.initial};
    const ColorScript& s = *e->color;
    check(s.m_initial, request.initial, "initial colour", context);
    if (s.m_error != 0)
        return {s.m_error, request.initial};
    return {0, s.m_color};
}

FontResult ScriptedDialogs::chooseFont(const FontRequest& request)
{
    RecordedDialog rec;
    rec.kind = DialogKind::Font;
    rec.font = request;
    // Title and family go in one arg call; the point size needs a separate arg because it is a
    // number.
    const QString context = QString("font dialog \"%1\" (%2 %3 pt)")
                                .arg(request.title, request.initial.family())
                                .arg(request.initial.pointSizeF());
    std::optional<Entry> e = take(DialogKind::Font, context);
    rec.scripted = e.has_value();
    m_recorded << rec;
    if (!e)
        return {err::Cancel, request.initial};
    const FontScript& s = *e->font;
    // The size limits are compared only when the script set them; chosenFont below still applies
    // the request's own limits either way.
    check(s.m_minSize, request.minSize, "minimum size", context);
    check(s.m_maxSize, request.maxSize, "maximum size", context);
    if (s.m_error != 0)
        return {s.m_error, request.initial};
    return chosenFont(s.m_font, request);
}

} // namespace plat::test
