#include "common/accent_composer.h"

#include "platform/core/program_state.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace common {

namespace {

int g_pendingDeadKey = 0; // the waiting dead key's code, 0 when none waits

const plat::StateReset resetDeadKey(plat::ResetStage::Common, [] { resetAccentComposer(); });

constexpr int Apostrophe = 39, Grave = 96, DoubleQuote = 34, Circumflex = 94, Tilde = 126;

bool isDeadKey(int code)
{
    return code == Apostrophe || code == Grave || code == DoubleQuote || code == Circumflex || code == Tilde;
}

struct Composition {
    char letter;
    int grave, apostrophe, circumflex, tilde, doubleQuote; // 0 = no composition
};

// Windows-1252 codes of the composed letters.
constexpr Composition kTable[] = {
    {'a', 224, 225, 226, 227, 228}, {'e', 232, 233, 234, 0, 235}, {'i', 236, 237, 238, 0, 239},
    {'o', 242, 243, 244, 245, 246}, {'u', 249, 250, 251, 0, 252}, {'y', 0, 253, 0, 0, 255},
    {'A', 192, 193, 194, 195, 196}, {'E', 200, 201, 202, 0, 203}, {'I', 204, 205, 206, 0, 207},
    {'O', 210, 211, 212, 213, 214}, {'U', 217, 218, 219, 0, 220}, {'Y', 0, 221, 0, 0, 0},
    {'n', 0, 0, 0, 241, 0},         {'N', 0, 0, 0, 209, 0},       {'c', 0, 231, 0, 0, 0},
    {'C', 0, 199, 0, 0, 0},
};

int lookup(int deadKey, int code)
{
    for (const Composition& row : kTable) {
        if (row.letter != code)
            continue;
        switch (deadKey) {
        case Grave:
            return row.grave;
        case Apostrophe:
            return row.apostrophe;
        case Circumflex:
            return row.circumflex;
        case Tilde:
            return row.tilde;
        case DoubleQuote:
            return row.doubleQuote;
        }
    }
    return 0;
}

// Unicode of the Windows-1252 codes 0x80..0x9F (0 where the code page leaves the code undefined).
constexpr char16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

QChar fromCp1252(int code)
{
    if (code >= 0x80 && code <= 0x9F && kHighControls[code - 0x80] != 0)
        return QChar(kHighControls[code - 0x80]);
    return QChar(char16_t(code));
}

// The program-wide key preview: one filter on the application, acting for key presses whose receiver lies
// inside a window that asked for the composer.
class AccentKeyFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || m_resending || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (!usesComposer(widget))
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (text.size() != 1)
            return false; // keys without a character (arrows, function keys) are no typed characters
        if (key->key() == Qt::Key_Delete)
            return false; // the keyboard layout gives Delete the character 127, yet it types nothing
        const int code = cp1252Code(text.at(0));
        const int result = ComposeAccent(code);
        if (result == 0) {
            key->accept();
            return true;
        }
        // Deliver the (possibly replaced) character as a fresh key press, with the composer out of the way, so
        // that it takes the ordinary road (and its propagation to parents) exactly once.
        const QString newText = result == code ? text : QString(fromCp1252(result));
        const int newKey = result == code ? key->key() : 0;
        QKeyEvent replacement(QEvent::KeyPress, newKey, key->modifiers(), newText, key->isAutoRepeat(),
                              ushort(key->count()));
        m_resending = true;
        QCoreApplication::sendEvent(widget, &replacement);
        m_resending = false;
        // The replacement has already been offered to the parents; the original must not travel on.
        key->accept();
        return true;
    }

private:
    static bool usesComposer(QWidget* w)
    {
        for (; w; w = w->parentWidget()) {
            if (w->property("accentComposer").toBool())
                return true;
        }
        return false;
    }

    bool m_resending = false;
};

} // namespace

int cp1252Code(QChar c)
{
    const ushort u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int k = 0; k < 32; ++k) {
        if (kHighControls[k] != 0 && kHighControls[k] == u)
            return 0x80 + k;
    }
    return 256;
}

int ComposeAccent(int code)
{
    if (code < 0 || code >= 255)
        return code;
    if (isDeadKey(code)) {
        if (g_pendingDeadKey == code) {
            g_pendingDeadKey = 0;
            return code;
        }
        g_pendingDeadKey = code;
        return 0;
    }
    if (g_pendingDeadKey == 0)
        return code;
    const int composed = lookup(g_pendingDeadKey, code);
    g_pendingDeadKey = 0;
    return composed != 0 ? composed : code;
}

QString PendingDeadKey()
{
    return g_pendingDeadKey == 0 ? QString() : QString(QChar(char16_t(g_pendingDeadKey)));
}

void resetAccentComposer()
{
    g_pendingDeadKey = 0;
}

void installAccentComposer(QWidget* window)
{
    static QPointer<AccentKeyFilter> filter;
    if (!window)
        return;
    window->setProperty("accentComposer", true);
    if (!filter && qApp) {
        filter = new AccentKeyFilter(qApp);
        qApp->installEventFilter(filter);
    }
}

} // namespace common
