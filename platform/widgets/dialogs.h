#pragma once
// Message boxes and the common dialogs (open, save, colour, font).
//
// Every box and dialog of the programs goes through one injectable service, so that windows can be tested
// without a person at the screen: the real service shows Qt dialogs, the test service
// (platform/testsupport/scripted_dialogs.h) records every request and answers from a script.
//
// Dialog results are values: error 0 with the chosen value, plat::err::Cancel (32755) when the user cancelled,
// or another error number when the dialog itself failed.
#include "platform/core/errors.h"

#include <QFont>
#include <QString>
#include <QStringList>

class QWidget;

namespace plat {

// The button sets of a message box.
enum class Buttons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };

// The icon of a message box.
enum class Icon { None, Critical, Exclamation, Information, Question };

// The button the user pressed (None: no button, only used as "no default button" in a request).
enum class Answer { None, Ok, Cancel, Abort, Retry, Ignore, Yes, No };

// The buttons of a set, in the order they are shown.
QList<Answer> answersOf(Buttons buttons);

// The answer a box gives when it is closed without a choice (Escape, the close box): Cancel where the set has
// it, else No, else Abort for AbortRetryIgnore, else Ok.
Answer escapeAnswer(Buttons buttons);

// Readable names, for test failures and logs ("YesNo", "Question", "Yes").
QString toString(Buttons buttons);
QString toString(Icon icon);
QString toString(Answer answer);

struct MessageRequest {
    QString text; // plain text; CR LF (or LF) separates lines
    QString title;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    Answer defaultButton = Answer::None; // None: the first button of the set
};

// An open-file or save-file request.
struct FileRequest {
    QString title;
    QString filter;                // classic form "Description|*.ext;*.ext2|All files|*.*"; empty: every file
    int filterIndex = 1;           // 1-based index of the filter pair chosen at start
    QString initialFolder;         // empty, or a folder that does not exist: the home folder
    QString fileName;              // proposed file name (may be a full path)
    QString defaultExt;            // without dot; appended when the chosen name has no extension
    bool hideReadOnly = false;     // no "open read-only" box is offered (Qt's dialog never has one)
    bool confirmOverwrite = false; // save: ask before replacing an existing file
    bool mustExist = false;        // open: the file must exist; save: the folder must exist
};

struct FileResult {
    int error = err::Cancel; // 0: path holds the chosen file
    QString path;
    bool ok() const { return error == 0; }
};

struct ColorRequest {
    QString title;
    quint32 initial = 0; // 0x00BBGGRR
};

struct ColorResult {
    int error = err::Cancel; // 0: color holds the chosen colour
    quint32 color = 0;       // 0x00BBGGRR; on cancel or failure the initial colour
    bool ok() const { return error == 0; }
};

struct FontRequest {
    QString title;
    QFont initial;
    int minSize = 0;     // points; 0 = no lower limit
    int maxSize = 0;     // points; 0 = no upper limit
    bool effects = true; // false: underline and strikethrough are not offered (and never returned)
};

struct FontResult {
    int error = err::Cancel; // 0: font holds the chosen font (chosenFont)
    QFont font;              // on cancel or failure the initial font
    bool ok() const { return error == 0; }
};

// Clamps a chosen point size into the request's limits (a limit of 0 does not count).
double clampFontSize(double pointSize, const FontRequest& request);

// A font family as other programs know it: the toolkit lists a family that several foundries make with the foundry
// behind it ("Nimbus Roman [urw]"), which only the toolkit understands; the family is "Nimbus Roman".
QString fontFamilyName(const QString& family);

// What every service returns for a font the user chose: its family without a foundry (fontFamilyName), its size
// clamped into the request's limits, and without underline and strikethrough when the request offers no effects.
FontResult chosenFont(QFont font, const FontRequest& request);

// Splits the classic filter "Desc|*.a;*.b|All|*.*" into Qt name filters ("Desc (*.a *.b)", "All (*)").
// A filter with an odd number of parts drops the last, description-only part.
QStringList qtNameFilters(const QString& classicFilter);

// Appends defaultExt (".ext") when the file name part of path has no extension; otherwise path unchanged.
QString withDefaultExtension(const QString& path, const QString& defaultExt);

class DialogService {
public:
    virtual ~DialogService();

    // Shows a modal message box and returns the pressed button.
    virtual Answer showMessage(const MessageRequest& request) = 0;
    virtual FileResult openFile(const FileRequest& request) = 0;
    virtual FileResult saveFile(const FileRequest& request) = 0;
    virtual ColorResult chooseColor(const ColorRequest& request) = 0;
    virtual FontResult chooseFont(const FontRequest& request) = 0;

    // Shorthand for showMessage.
    Answer message(const QString& text, const QString& title, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
                   Answer defaultButton = Answer::None);
};

// The real service: Qt dialogs parented to the active window (QMessageBox with plain text, non-native
// QFileDialog, QColorDialog, QFontDialog). The font dialog offers only the sizes within the request's limits: its
// size list shows no other, and a size typed outside them cannot be confirmed.
class QtDialogService : public DialogService {
public:
    Answer showMessage(const MessageRequest& request) override;
    FileResult openFile(const FileRequest& request) override;
    FileResult saveFile(const FileRequest& request) override;
    ColorResult chooseColor(const ColorRequest& request) override;
    FontResult chooseFont(const FontRequest& request) override;

    // The window a dialog is parented to: the active modal widget, else the active window, else the
    // registry's main window; may be null.
    static QWidget* dialogParent();
};

// The program-wide service: the one installed with setDialogService, else a QtDialogService.
DialogService& dialogs();

// Installs a service (not owned; must outlive its use). nullptr restores the Qt service. Returns the previous
// installed service (nullptr when the Qt service was in use).
DialogService* setDialogService(DialogService* service);

// Installs a service for the lifetime of this object and restores the previous one afterwards.
class ScopedDialogService {
public:
    explicit ScopedDialogService(DialogService& service) : m_previous(setDialogService(&service)) {}
    ~ScopedDialogService() { setDialogService(m_previous); }
    ScopedDialogService(const ScopedDialogService&) = delete;
    ScopedDialogService& operator=(const ScopedDialogService&) = delete;

private:
    DialogService* m_previous;
};

} // namespace plat
