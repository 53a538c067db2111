#include "platform/core/process.h"

#include <QProcess>

namespace plat {

bool splitCommand(const QString& command, QStringList* words)
{
    QStringList out;
    QString word;
    bool inWord = false;
    enum { Plain, Single, Double } state = Plain;
    const int n = int(command.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = command.at(i);
        switch (state) {
        case Plain:
            if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') {
                if (inWord) {
                    out << word;
                    word.clear();
                    inWord = false;
                }
            } else if (c == u'\'') {
                state = Single;
                inWord = true;
            } else if (c == u'"') {
                state = Double;
                inWord = true;
            } else if (c == u'\\') {
                if (i + 1 >= n) {
                    words->clear();
                    return false;
                }
                word += command.at(++i);
                inWord = true;
            } else {
                word += c;
                inWord = true;
            }
            break;
        case Single:
            if (c == u'\'')
                state = Plain;
            else
                word += c;
            break;
        case Double:
            if (c == u'"') {
                state = Plain;
            } else if (c == u'\\' && i + 1 < n
                       && (command.at(i + 1) == u'"' || command.at(i + 1) == u'\\'
                           || command.at(i + 1) == u'$' || command.at(i + 1) == u'`')) {
                word += command.at(++i);
            } else {
                word += c;
            }
            break;
        }
    }
    if (state != Plain) {
        words->clear();
        return false;
    }
    if (inWord)
        out << word;
    *words = out;
    return true;
}

bool startProgram(const QString& command, const QStringList& extraArgs)
{
    QStringList words;
    if (!splitCommand(command, &words) || words.isEmpty() || words.first().isEmpty())
        return false;
    const QString program = words.takeFirst();
    return QProcess::startDetached(program, words + extraArgs);
}

} // namespace plat
