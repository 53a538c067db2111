#pragma once
// The accent composer: a dead key (apostrophe, grave accent, double quote, circumflex or tilde) followed by a
// letter gives the accented letter of the Windows-1252 code page. The waiting dead key is one program-wide
// value shared by every window that uses the composer, so a dead key typed in one such window composes with a
// letter typed next in another.
#include <QString>

class QWidget;

namespace common {

// Takes one typed character code (0..255 are Windows-1252 characters) and returns 0 when the key press is to be
// swallowed, else the code to insert in place of the typed one.
int ComposeAccent(int code);

// The dead key waiting for the next character (one character), empty when none waits.
QString PendingDeadKey();

// Forgets a waiting dead key (test isolation).
void resetAccentComposer();

// Lets every character typed anywhere inside `window` pass through ComposeAccent before its controls see it
// (a window-level key preview). Characters outside Windows-1252 count as codes of 255 and above.
// Note: with a system keyboard layout or input method that composes dead keys itself, the composed text reaches
// the widgets as input-method text and does not pass here.
void installAccentComposer(QWidget* window);

// Windows-1252 code of a character, or 256 when the code page has none for it.
int cp1252Code(QChar c);

} // namespace common
