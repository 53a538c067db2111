#pragma once
// Message texts from messages.ini and the small text helpers every window uses.
//
// messages.ini (program().MessagesFile) holds the texts by section ("Global", "Main", "Vraag", "Beheer",
// "Selectie", "Toets", "HTML") under the keys msg1, msg2, ...; a "|" in a text is a line break. The
// placeholders "<nr>", "<message>", "<filename>" and "<name>" are filled in by the caller with ReplaceFirst
// ("<nr>" before "<message>").
#include "platform/widgets/dialogs.h"

#include <QString>

namespace common {

// The text of message `number` of `section`, each "|" turned into program().LineBreak; "" when the file,
// the section or the key is missing. Section names are matched without regard to case.
QString GetMessage(const QString& section, int number);

// `text` when [Language] language of the settings reads "dutch" in any case; "" otherwise.
QString Translate(const QString& text);

// The first occurrence of `find` in `text` replaced by `replacement` (exact comparison); `text` unchanged
// when `find` does not occur or is empty.
QString ReplaceFirst(const QString& text, const QString& find, const QString& replacement);

// Every occurrence replaced, left to right; inserted text is never scanned again. An empty `find` leaves
// the text unchanged.
QString ReplaceAll(const QString& text, const QString& find, const QString& replacement);

// `text` without the characters / \ : | ~ ! @ # $ % ^ & * ( ) ; , ' " ` ? blank - = + [ ] { } < >
// (letters, digits, ".", "_" and accented letters stay, in order).
QString CleanName(const QString& text);

// ---- Showing catalogue messages ----

// The placeholders of one message; an empty optional leaves the placeholder as it stands.
struct MessageFill {
    QString nr;       // "<nr>"
    QString message;  // "<message>"
    QString filename; // "<filename>"
    QString name;     // "<name>"
    bool hasNr = false, hasMessage = false, hasFilename = false, hasName = false;

    static MessageFill error(int number);          // "<nr>" and "<message>" of an error number
    static MessageFill file(const QString& path);  // "<filename>"
    static MessageFill named(const QString& name); // "<name>"
};

// The text of a catalogue message with its placeholders filled ("<nr>", then "<message>", then
// "<filename>", then "<name>"; first occurrence each).
QString messageText(const QString& section, int number, const MessageFill& fill = {});

// Shows a catalogue message through the dialog service and returns the pressed button.
plat::Answer showMessage(const QString& section, int number, const QString& title, plat::Buttons buttons,
                         plat::Icon icon, const MessageFill& fill = {});

// Tells the user that something failed: a critical message "<what> (fout <n>: <description>).", the program's
// name as title.
void reportFailure(const QString& what, int error);

} // namespace common
