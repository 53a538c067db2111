#pragma once
// What a label shows of its text, read from its pixels.
#include <QFont>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

class QLabel;

namespace plat::test {

// Whether the label shows its whole text on one line: drawn by the label inside its frame, the text covers as many
// pixel columns as the same text drawn with the label's font where nothing cuts it.
::testing::AssertionResult showsWholeText(QLabel* label);

// For the life of the object the application's font is `font`, and the font families named in `standIns` (fonts a
// design names that this machine lacks) are drawn in `font`'s family: a machine whose stand-in fonts are wider or
// narrower than the ones the windows were made with.
class ScopedApplicationFont {
public:
    ScopedApplicationFont(const QFont& font, const QStringList& standIns);
    ~ScopedApplicationFont();
    ScopedApplicationFont(const ScopedApplicationFont&) = delete;
    ScopedApplicationFont& operator=(const ScopedApplicationFont&) = delete;

private:
    QFont m_previous;
    QStringList m_standIns;
};

} // namespace plat::test
