/*
 * Fetches catalogue texts from the messages file, turns each "|" into the program's line break and
 * fills the placeholders "<nr>", "<message>", "<filename>" and "<name>" in that fixed order, one
 * occurrence each. The filled text then goes to the dialog service. ReplaceFirst and ReplaceAll
 * are the plain text helpers that this and CleanName build on.
 */
#include "common/messages.h"

#include "common/program_context.h"
#include "platform/core/errors.h"

namespace common {

QString GetMessage(const QString& section, int number)
{
    const QString text = readMessageText(section, QStringLiteral("msg") + QString::number(number));
    // With the default LineBreak, "Regel een|Regel twee" becomes "Regel een\r\nRegel twee".
    return ReplaceAll(text, QStringLiteral("|"), program().LineBreak);
}

QString Translate(const QString& text)
{
    // Only the lower-cased setting is compared, so "Dutch" and "DUTCH" both count.
    return program().LanguageSetting.toLower() == QLatin1String("dutch") ? text : QString();
}

QString ReplaceFirst(const QString& text, const QString& find, const QString& replacement)
{
    // An empty `find` would match at position 0, so the text is returned unchanged.
    if (find.isEmpty())
        return text;
    const qsizetype at = text.indexOf(find, 0, Qt::CaseSensitive);
    if (at < 0)
        return text;
    return text.left(at) + replacement + text.mid(at + find.size());
}

QString ReplaceAll(const QString& text, const QString& find, const QString& replacement)
{
    if (find.isEmpty())
        return text;
    QString result;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(find, from, Qt::CaseSensitive);
        if (at < 0)
            break;
        // The search resumes after the match, so inserted text is never scanned again. For
        // example, ReplaceAll("aaa", "aa", "a") finds "aa" at 0, moves `from` to 2, finds nothing
        // more and appends the remaining "a", giving "aa".
        result += QStringView(text).mid(from, at - from);
        result += replacement;
        from = at + find.size();
    }
    result += QStringView(text).mid(from);
    return result;
}

QString CleanName(const QString& text)
{
    // Each listed character gets its own ReplaceAll pass with an empty replacement.
    static const QString removed = QStringLiteral("/\\:|~!@#$%^&*();,'\"`? -=+[]{}<>");
    QString result = text;
    for (const QChar c : removed)
        result = ReplaceAll(result, QString(c), QString());
    return result;
}

MessageFill MessageFill::error(int number)
{
    MessageFill fill;
    fill.nr = QString::number(number);
    fill.message = plat::err::description(number);
    fill.hasNr = fill.hasMessage = true;
    return fill;
}

MessageFill MessageFill::file(const QString& path)
{
    MessageFill fill;
    fill.filename = path;
    fill.hasFilename = true;
    return fill;
}

MessageFill MessageFill::named(const QString& name)
{
    MessageFill fill;
    fill.name = name;
    fill.hasName = true;
    return fill;
}

QString messageText(const QString& section, int number, const MessageFill& fill)
{
    QString text = GetMessage(section, number);
    // Because "<nr>" is filled before "<message>", a "<nr>" inside the inserted error description
    // is left as it stands.
    if (fill.hasNr)
        text = ReplaceFirst(text, QStringLiteral("<nr>"), fill.nr);
    if (fill.hasMessage)
        text = ReplaceFirst(text, QStringLiteral("<message>"), fill.message);
    if (fill.hasFilename)
        text = ReplaceFirst(text, QStringLiteral("<filename>"), fill.filename);
    if (fill.hasName)
        text = ReplaceFirst(text, QStringLiteral("<name>"), fill.name);
    return text;
}

plat::Answer showMessage(const QString& section, int number, const QString& title, plat::Buttons buttons,
                         plat::Icon icon, const MessageFill& fill)
{
    return plat::dialogs().message(messageText(section, number, fill), title, buttons, icon);
}

void reportFailure(const QString& what, int error)
{
    // reportFailure("X", 53) shows "X (fout 53: " followed by the description of error 53 and
    // ").", with ProgramName as the title.
    plat::dialogs().message(what + QStringLiteral(" (fout ") + QString::number(error) + QStringLiteral(": ") +
                                plat::err::description(error) + QStringLiteral(")."),
                            program().ProgramName, plat::Buttons::Ok, plat::Icon::Critical);
}

} // namespace common
