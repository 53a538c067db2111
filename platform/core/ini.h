#pragma once
// INI files (zv.ini, mr.ini, messages.ini) read and written with the semantics of the classic profile
// functions, so settings files written by hand or by older versions keep working:
//
// Reading
//  - Section and key names are matched without regard to case; blanks around them are ignored.
//  - Only the first section of a name is read (a later section of the same name is ignored), and in it
//    the first line of the key wins.
//  - The value is the text after the first "=", trimmed of blanks at both ends; one pair of enclosing
//    quotes ("..." or '...') is dropped.
//  - Lines whose first non-blank character is ";" are comments and never match.
//  - A missing file, section or key reads as "". At most kProfileValueMax characters come back; a value
//    is also cut at its first NUL character.
//  - Files are UTF-8 (a byte-order mark is skipped); a file that is not valid UTF-8 is read as
//    Windows-1252. CR LF and LF line ends are both accepted; odd bytes, very long lines and a missing
//    final line end read without failure.
//
// Writing
//  - An existing key (in the first section of the name, as for reading) gets its value replaced on its
//    own line; every other line (comments, blank lines,
//    unknown keys) stays as it was, in its order.
//  - A missing key is added after the last key line of its section; a missing section is added at the
//    end of the file as "[section]" followed by "key=value".
//  - The file (and its folder) is created when missing; nothing is ever deleted.
//  - New lines follow the file's own line-end style (LF for a new file). The file is written as UTF-8.
//  - The write is safe: a temporary file beside the target is renamed over it, so a failure (disk full,
//    no permission) leaves the old file intact.
#include <QString>

namespace plat {

// The longest value a read returns (the classic 1500-character buffer less its terminating NUL).
constexpr int kProfileValueMax = 1499;

// The value of `key` in `section` of the INI file `file`, or "" when the file, section or key is missing
// or the file cannot be read.
QString readProfileString(const QString& file, const QString& section, const QString& key);

// Writes `value` under `key` in `section` of `file`, creating what is missing. Returns false when the
// file could not be written (callers that follow the classic behaviour ignore it), or when the names or
// the value cannot be stored on one line: an empty key, a key holding "=", a section holding "]", or a
// line break or NUL in any of the three. The file is then left untouched.
bool writeProfileString(const QString& file, const QString& section, const QString& key, const QString& value);

namespace ini {

// The text of an INI file's bytes: UTF-8 (byte-order mark dropped) when valid, else Windows-1252.
QString decodeFileText(const QByteArray& bytes);

// Lookup on text already read (the same rules as readProfileString).
QString lookup(const QString& fileText, const QString& section, const QString& key);

// The text after writing `value` under `key` in `section` into `fileText` (the same rules as
// writeProfileString; the caller has checked the names and value with isStorable).
QString withValue(const QString& fileText, const QString& section, const QString& key, const QString& value);

// True when section, key and value can be written as one INI line each (see writeProfileString).
bool isStorable(const QString& section, const QString& key, const QString& value);

} // namespace ini

} // namespace plat
