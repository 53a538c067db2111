#pragma once
// A dialog service for tests: records every message box and dialog and answers from a script.
//
//   plat::test::ScopedScriptedDialogs dlg;                  // installed until the end of the scope
//   dlg.expectMessage().title("Bewaar vraag").icon(plat::Icon::Question).answer(plat::Answer::Yes);
//   dlg.expectOpenFile().choose("/tmp/x/bank.kwb");
//   ... drive the window ...
//   EXPECT_EQ(dlg.messages().size(), 1);
//
// The script is consumed in order. A request with no script entry left, or whose kind differs from the next
// entry, fails the test (ADD_FAILURE with the box's text) and gets a safe answer (the box's escape answer,
// a cancelled dialog). An entry whose expectations (text, title, buttons, icon, ...) do not hold fails the test
// and still answers as scripted. Entries left unanswered when the object is destroyed fail the test.
#include "platform/widgets/dialogs.h"

#include <QList>
#include <QString>

#include <deque>
#include <memory>
#include <optional>

namespace plat::test {

enum class DialogKind { Message, OpenFile, SaveFile, Color, Font };
QString toString(DialogKind kind);

// One scripted message box.
class MessageScript {
public:
    MessageScript& text(const QString& exact);        // the text must be exactly this (CR LF as given)
    MessageScript& textContains(const QString& part); // the text must contain this
    MessageScript& title(const QString& exact);
    MessageScript& buttons(Buttons buttons);
    MessageScript& icon(Icon icon);
    MessageScript& defaultButton(Answer answer);
    // The pressed button; without it the box answers its escape answer (plat::escapeAnswer).
    MessageScript& answer(Answer answer);

private:
    friend class ScriptedDialogs;
    std::optional<QString> m_text, m_textContains, m_title;
    std::optional<Buttons> m_buttons;
    std::optional<Icon> m_icon;
    std::optional<Answer> m_defaultButton;
    std::optional<Answer> m_answer;
};

// One scripted open-file or save-file dialog. Without choose/fail it is cancelled.
class FileScript {
public:
    FileScript& title(const QString& exact);
    FileScript& filter(const QString& exact);
    FileScript& initialFolder(const QString& exact);
    FileScript& fileName(const QString& exact);
    FileScript& defaultExt(const QString& exact);
    FileScript& choose(const QString& path); // result 0 with this path
    FileScript& cancel();                    // result err::Cancel
    FileScript& fail(int error);             // result error, no path

private:
    friend class ScriptedDialogs;
    std::optional<QString> m_title, m_filter, m_initialFolder, m_fileName, m_defaultExt;
    FileResult m_result{err::Cancel, {}};
};

// One scripted colour dialog. Without choose/fail it is cancelled.
class ColorScript {
public:
    ColorScript& initial(quint32 bgr); // the request's initial colour must be this
    ColorScript& choose(quint32 bgr);
    ColorScript& cancel();
    ColorScript& fail(int error);

private:
    friend class ScriptedDialogs;
    std::optional<quint32> m_initial;
    int m_error = err::Cancel;
    quint32 m_color = 0;
};

// One scripted font dialog. Without choose/fail it is cancelled. A chosen font comes back as the real dialog's does
// (plat::chosenFont): the family without its foundry, the size clamped into the request's limits.
class FontScript {
public:
    FontScript& minSize(int points); // the request's limits must be these
    FontScript& maxSize(int points);
    FontScript& choose(const QFont& font);
    FontScript& cancel();
    FontScript& fail(int error);

private:
    friend class ScriptedDialogs;
    std::optional<int> m_minSize, m_maxSize;
    int m_error = err::Cancel;
    QFont m_font;
};

// Everything that was asked of the service, in order.
struct RecordedDialog {
    DialogKind kind = DialogKind::Message;
    MessageRequest message; // kind Message
    FileRequest file;       // kind OpenFile / SaveFile
    ColorRequest color;     // kind Color
    FontRequest font;       // kind Font
    bool scripted = false;  // false: no matching script entry (the test was failed)
};

class ScriptedDialogs : public DialogService {
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override; // fails the test for every script entry left

    MessageScript& expectMessage();
    MessageScript& expectMessage(const QString& exactText);
    FileScript& expectOpenFile();
    FileScript& expectSaveFile();
    ColorScript& expectColor();
    FontScript& expectFont();

    // Script entries not used yet.
    int pending() const;
    // Fails the test for each entry not used yet and drops them.
    void verifyAllAnswered();

    // Every request, in order.
    const QList<RecordedDialog>& all() const { return m_recorded; }
    // The message boxes shown, in order.
    QList<MessageRequest> messages() const;
    QList<FileRequest> fileRequests() const; // open and save, in order
    // The texts of the message boxes shown, in order.
    QStringList messageTexts() const;
    void clearRecord() { m_recorded.clear(); }

    Answer showMessage(const MessageRequest& request) override;
    FileResult openFile(const FileRequest& request) override;
    FileResult saveFile(const FileRequest& request) override;
    ColorResult chooseColor(const ColorRequest& request) override;
    FontResult chooseFont(const FontRequest& request) override;

private:
    struct Entry {
        DialogKind kind;
        std::unique_ptr<MessageScript> message;
        std::unique_ptr<FileScript> file;
        std::unique_ptr<ColorScript> color;
        std::unique_ptr<FontScript> font;
    };
    std::optional<Entry> take(DialogKind kind, const QString& describe);
    Entry& push(DialogKind kind);
    FileResult answerFile(DialogKind kind, const FileRequest& request);

    std::deque<Entry> m_script;
    QList<RecordedDialog> m_recorded;
};

// A ScriptedDialogs installed as the program-wide service for its lifetime.
class ScopedScriptedDialogs : public ScriptedDialogs {
public:
    ScopedScriptedDialogs() : m_previous(setDialogService(this)) {}
    ~ScopedScriptedDialogs() override { setDialogService(m_previous); }

private:
    DialogService* m_previous;
};

} // namespace plat::test
