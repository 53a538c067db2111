#pragma once
// The running program's context: the values every program of the suite has, each program with its own (ZV
// "Zolvano" and zv.ini, MR its own name and mr.ini), and the settings and message files they name.
//
// Each program is its own process and fills the one context at its start, before any shared window or helper
// runs:
//
//     common::ProgramContext& ctx = common::program();
//     ctx.ProgramName = "Zolvano";  ctx.ProgramVersion = "2.3";  ctx.TempFilePrefix = "ZV";
//     ctx.SettingsFile = common::zvSettingsFile();  ctx.MessagesFile = common::defaultMessagesFile();
//     ctx.databasePath = [] { return zv::session().DatabasePath; };      // the program's own state, which
//     ctx.setLogoShowing = [](bool on) { zv::session().LogoShowing = on; }; // the program's session keeps
//
// The shared helpers (settings, messages, window placement, the page core) and the shared windows read the
// context, never a program's own session, so MR and ZV_DBConv run them unchanged on their own values. What
// belongs to one program only (ZV's bank path, first run, logo flag, new-question flag) lives in that
// program's session; the context reaches it only through the two hooks above.
#include <QFont>
#include <QList>
#include <QString>

#include <functional>
#include <type_traits>

namespace common {

struct ProgramContext {
    QString ProgramName;                        // "Zolvano" in ZV: message titles, temp folder, page comment
    QString ProgramVersion;                     // "2.3" in ZV
    QString LineBreak = QStringLiteral("\r\n"); // carriage return + line feed
    QString SettingsFile;                       // full path of the program's settings file (zv.ini)
    QString MessagesFile;                       // full path of messages.ini (program folder)
    QString TempFilePrefix;                     // prefix of the page files in the temp folder ("ZV", "MR")

    QString LanguageSetting; // [Language] language as read
    QFont ScreenFont;        // the one screen font (changed in place by the options)
    QFont PrintFont;         // the font of the printed pages
    QString BrowserCommand;  // the browser program

    // The program's own state, as the shared windows show and change it (the information window's database
    // line and logo flag). Unset hooks read as "" and change nothing.
    std::function<QString()> databasePath;
    std::function<void(bool)> setLogoShowing;

    // The information window's pictures, in the program folder.
    QString logoPicture = QStringLiteral("zolvano_logo.png");
    QString titlePicture = QStringLiteral("zolvano_title.png");
    QString emblemPicture = QStringLiteral("zolvano_emblem.png");

    // The hooks, safe to call when unset.
    QString currentDatabasePath() const { return databasePath ? databasePath() : QString(); }
    void showingLogo(bool showing) const
    {
        if (setLogoShowing)
            setLogoShowing(showing);
    }
};

// The running program's context.
ProgramContext& program();

// ---- Settings file (program().SettingsFile) and messages file (program().MessagesFile). ----

// The value of key in section of the settings file; "" when missing; at most 1499 characters.
QString ReadSetting(const QString& section, const QString& key);
// Writes the value under key in section of the settings file, creating what is missing. Failures are
// not reported.
void WriteSetting(const QString& section, const QString& key, const QString& value);
// One setting of the settings file.
struct SettingValue {
    QString section;
    QString key;
    QString value;
};
// A settings file that does not exist is first written with `defaults`, the values an installer gives a new user;
// returns true when the file did not exist. What the file could not take (its folder cannot be made, no
// permission, disk full) holds in memory for the rest of the run: ReadSetting gives such a value while the file
// holds none for its key, and a WriteSetting of the key that cannot be written either changes the value held.
// A first start on a machine where nothing can be written so still starts as a first start.
bool writeInstallerDefaults(const QList<SettingValue>& defaults);
// The browser command of the settings file ([Browser] Name) as the programs start it: a "%1" placeholder and every
// quote removed, then trimmed.
QString readBrowserCommand();
// The same reading on the messages file.
QString readMessageText(const QString& section, const QString& key);

// The full path of ZV's settings file zv.ini (MR's import and ZV_DBConv read its [Data] DB).
QString zvSettingsFile();
// The full path of messages.ini in the program folder.
QString defaultMessagesFile();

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

} // namespace common
