#include "platform/testsupport/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace plat::test {

QString toString(DialogKind kind)
{
    switch (kind) {
    case DialogKind::Message: return "message box";
    case DialogKind::OpenFile: return "open-file dialog";
    case DialogKind::SaveFile: return "save-file dialog";
    case DialogKind::Color: return "colour dialog";
    case DialogKind::Font: return "font dialog";
    }
    return "dialog";
}

// ---- Script entries ---------------------------------------------------------------------------------------

MessageScript& MessageScript::text(const QString& exact) { text_ = exact; return *this; }
MessageScript& MessageScript::textContains(const QString& part) { textContains_ = part; return *this; }
MessageScript& MessageScript::title(const QString& exact) { title_ = exact; return *this; }
MessageScript& MessageScript::buttons(Buttons buttons) { buttons_ = buttons; return *this; }
MessageScript& MessageScript::icon(Icon icon) { icon_ = icon; return *this; }
MessageScript& MessageScript::defaultButton(Answer answer) { defaultButton_ = answer; return *this; }
MessageScript& MessageScript::answer(Answer answer) { answer_ = answer; return *this; }

FileScript& FileScript::title(const QString& exact) { title_ = exact; return *this; }
FileScript& FileScript::filter(const QString& exact) { filter_ = exact; return *this; }
FileScript& FileScript::initialFolder(const QString& exact) { initialFolder_ = exact; return *this; }
FileScript& FileScript::fileName(const QString& exact) { fileName_ = exact; return *this; }
FileScript& FileScript::defaultExt(const QString& exact) { defaultExt_ = exact; return *this; }
FileScript& FileScript::choose(const QString& path) { result_ = {0, path}; return *this; }
FileScript& FileScript::cancel() { result_ = {err::Cancel, {}}; return *this; }
FileScript& FileScript::fail(int error) { result_ = {error, {}}; return *this; }

ColorScript& ColorScript::initial(quint32 bgr) { initial_ = bgr; return *this; }
ColorScript& ColorScript::choose(quint32 bgr) { error_ = 0; color_ = bgr; return *this; }
ColorScript& ColorScript::cancel() { error_ = err::Cancel; return *this; }
ColorScript& ColorScript::fail(int error) { error_ = error; return *this; }

FontScript& FontScript::minSize(int points) { minSize_ = points; return *this; }
FontScript& FontScript::maxSize(int points) { maxSize_ = points; return *this; }
FontScript& FontScript::choose(const QFont& font) { error_ = 0; font_ = font; return *this; }
FontScript& FontScript::cancel() { error_ = err::Cancel; return *this; }
FontScript& FontScript::fail(int error) { error_ = error; return *this; }

// ---- The service ------------------------------------------------------------------------------------------

namespace {

std::string show(const QString& s)
{
    QString t = s;
    t.replace("\r\n", "\\r\\n");
    return ('"' + t + '"').toStdString();
}

template <class T>
void check(const std::optional<T>& expected, const T& actual, const char* what, const QString& context)
{
    if (expected && !(*expected == actual))
        ADD_FAILURE() << "Scripted dialog: " << what << " differs for " << context.toStdString();
}

void checkText(const std::optional<QString>& expected, const QString& actual, const char* what,
               const QString& context)
{
    if (expected && *expected != actual)
        ADD_FAILURE() << "Scripted dialog: " << what << " is " << show(actual) << ", expected " << show(*expected)
                      << " (" << context.toStdString() << ")";
}

QString describeMessage(const MessageRequest& r)
{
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

ScriptedDialogs::~ScriptedDialogs()
{
    verifyAllAnswered();
}

ScriptedDialogs::Entry& ScriptedDialogs::push(DialogKind kind)
{
    Entry e;
    e.kind = kind;
    script_.push_back(std::move(e));
    return script_.back();
}

MessageScript& ScriptedDialogs::expectMessage()
{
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
    return int(script_.size());
}

void ScriptedDialogs::verifyAllAnswered()
{
    for (const Entry& e : script_) {
        QString what = toString(e.kind);
        if (e.message && e.message->text_)
            what += " " + QString::fromStdString(show(*e.message->text_));
        else if (e.message && e.message->textContains_)
            what += " containing " + QString::fromStdString(show(*e.message->textContains_));
        ADD_FAILURE() << "Scripted dialog never shown: " << what.toStdString();
    }
    script_.clear();
}

QList<MessageRequest> ScriptedDialogs::messages() const
{
    QList<MessageRequest> result;
    for (const RecordedDialog& r : recorded_)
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
    for (const RecordedDialog& r : recorded_)
        if (r.kind == DialogKind::OpenFile || r.kind == DialogKind::SaveFile)
            result << r.file;
    return result;
}

std::optional<ScriptedDialogs::Entry> ScriptedDialogs::take(DialogKind kind, const QString& describe)
{
    if (script_.empty()) {
        ADD_FAILURE() << "Unexpected " << describe.toStdString() << ": nothing scripted";
        return std::nullopt;
    }
    if (script_.front().kind != kind) {
        ADD_FAILURE() << "Unexpected " << describe.toStdString() << ": the script expects a "
                      << toString(script_.front().kind).toStdString() << " next";
        return std::nullopt;
    }
    Entry e = std::move(script_.front());
    script_.pop_front();
    return e;
}

Answer ScriptedDialogs::showMessage(const MessageRequest& request)
{
    RecordedDialog rec;
    rec.kind = DialogKind::Message;
    rec.message = request;
    const QString context = describeMessage(request);
    std::optional<Entry> e = take(DialogKind::Message, context);
    rec.scripted = e.has_value();
    recorded_ << rec;
    if (!e)
        return escapeAnswer(request.buttons);

    const MessageScript& s = *e->message;
    checkText(s.text_, request.text, "text", context);
    if (s.textContains_ && !request.text.contains(*s.textContains_))
        ADD_FAILURE() << "Scripted dialog: text does not contain " << show(*s.textContains_) << " ("
                      << context.toStdString() << ")";
    checkText(s.title_, request.title, "title", context);
    if (s.buttons_ && *s.buttons_ != request.buttons)
        ADD_FAILURE() << "Scripted dialog: buttons are " << toString(request.buttons).toStdString() << ", expected "
                      << toString(*s.buttons_).toStdString() << " (" << context.toStdString() << ")";
    if (s.icon_ && *s.icon_ != request.icon)
        ADD_FAILURE() << "Scripted dialog: icon is " << toString(request.icon).toStdString() << ", expected "
                      << toString(*s.icon_).toStdString() << " (" << context.toStdString() << ")";
    check(s.defaultButton_, request.defaultButton, "default button", context);

    const Answer answer = s.answer_.value_or(escapeAnswer(request.buttons));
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
    recorded_ << rec;
    if (!e)
        return {err::Cancel, {}};
    const FileScript& s = *e->file;
    checkText(s.title_, request.title, "title", context);
    checkText(s.filter_, request.filter, "filter", context);
    checkText(s.initialFolder_, request.initialFolder, "initial folder", context);
    checkText(s.fileName_, request.fileName, "file name", context);
    checkText(s.defaultExt_, request.defaultExt, "default extension", context);
    FileResult result = s.result_;
    if (result.ok())
        result.path = withDefaultExtension(result.path, request.defaultExt);
    return result;
}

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
    const QString context = QString("colour dialog \"%1\" (initial 0x%2)").arg(request.title).arg(request.initial, 0, 16);
    std::optional<Entry> e = take(DialogKind::Color, context);
    rec.scripted = e.has_value();
    recorded_ << rec;
    if (!e)
        return {err::Cancel, request.initial};
    const ColorScript& s = *e->color;
    check(s.initial_, request.initial, "initial colour", context);
    if (s.error_ != 0)
        return {s.error_, request.initial};
    return {0, s.color_};
}

FontResult ScriptedDialogs::chooseFont(const FontRequest& request)
{
    RecordedDialog rec;
    rec.kind = DialogKind::Font;
    rec.font = request;
    const QString context = QString("font dialog \"%1\" (%2 %3 pt)")
                                .arg(request.title, request.initial.family())
                                .arg(request.initial.pointSizeF());
    std::optional<Entry> e = take(DialogKind::Font, context);
    rec.scripted = e.has_value();
    recorded_ << rec;
    if (!e)
        return {err::Cancel, request.initial};
    const FontScript& s = *e->font;
    check(s.minSize_, request.minSize, "minimum size", context);
    check(s.maxSize_, request.maxSize, "maximum size", context);
    if (s.error_ != 0)
        return {s.error_, request.initial};
    QFont font = s.font_;
    font.setPointSizeF(clampFontSize(font.pointSizeF(), request));
    if (!request.effects) {
        font.setUnderline(false);
        font.setStrikeOut(false);
    }
    return {0, font};
}

} // namespace plat::test
