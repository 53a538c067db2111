#pragma once
// The program-wide values of the running program, and the settings and message files they name.
//
// Each program (ZV, MR, ZV_DBConv) is its own process and fills the one context at its start: ZV's Main
// sets ProgramName "Zolvano", zv.ini and messages.ini; MR sets its own name and mr.ini. The shared helpers
// (settings, messages, window placement, the page writer) read the context, never a program's own globals,
// so MR and ZV_DBConv can link them.
#include <QFont>
#include <QString>
#include <type_traits>

namespace zv {

struct ProgramContext {
    QString ProgramName;                        // "Zolvano" in ZV: message titles, temp folder, page comment
    QString ProgramVersion;                     // "2.3" in ZV
    QString LineBreak = QStringLiteral("\r\n"); // carriage return + line feed
    QString SettingsFile;                       // full path of zv.ini (settings folder)
    QString MessagesFile;                       // full path of messages.ini (program folder)
    QString TempFilePrefix = QStringLiteral("ZV"); // prefix of the page files in the temp folder

    QString LanguageSetting;                    // [Language] language as read
    bool FirstRun = false;                      // [Position] First read as the number 1
    QString DatabasePath;                       // full path of the current question bank; "" when none
    bool NewQuestionAfterSave = false;          // [Default] NewQuestion
    QFont ScreenFont;                           // the one screen font (changed in place by the options)
    QFont PrintFont;                            // the font of the printed pages
    QString BrowserCommand;                     // the browser program
    bool LogoShowing = false;                   // true while the information window shows the start logo
};

// The running program's context (ZV's in ZV).
ProgramContext& program();

// Puts the context back to its initial values (tests).
void resetProgram();

// ---- Settings file (program().SettingsFile) and messages file (program().MessagesFile). ----

// The value of key in section of the settings file; "" when missing; at most 1499 characters.
QString ReadSetting(const QString& section, const QString& key);
// Writes the value under key in section of the settings file, creating what is missing. Failures are
// not reported.
void WriteSetting(const QString& section, const QString& key, const QString& value);
// The same reading on the messages file.
QString ReadMessageText(const QString& section, const QString& key);

// The full path of ZV's settings file zv.ini (MR's import and ZV_DBConv read its [Data] DB).
QString ZvSettingsFile();
// The full path of messages.ini in the program folder.
QString DefaultMessagesFile();

// ---- Comparison helpers. ----

// a when a > b, else b (so b on equality).
template <class A, class B>
constexpr std::common_type_t<A, B> MaxOf(A a, B b)
{
    return a > b ? a : b;
}
// a when a < b, else b.
template <class A, class B>
constexpr std::common_type_t<A, B> MinOf(A a, B b)
{
    return a < b ? a : b;
}
// x held within lo and hi: MinOf(hi, MaxOf(lo, x)); hi when lo exceeds hi.
template <class X, class L, class H>
constexpr auto Clamp(X x, L lo, H hi)
{
    return MinOf(hi, MaxOf(lo, x));
}

} // namespace zv
