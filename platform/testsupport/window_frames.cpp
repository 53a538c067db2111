/*
 * Describes window frames in words for tests. frameOf reads the flags and size limits of a form's
 * outer window, and expectFrames loads each named window through plat::loadWindow and compares its
 * words with the row's.
 */
#include "platform/testsupport/window_frames.h"

#include "platform/widgets/windows.h"

#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

namespace plat::test {

QString frameOf(QWidget* window)
{
    auto* form = qobject_cast<plat::Form*>(window);
    QWidget* outer = form ? form->outerWindow() : window;
    const Qt::WindowFlags flags = outer->windowFlags();
    if (flags.testFlag(Qt::FramelessWindowHint))
        return {};
    QStringList words;
    if (flags.testFlag(Qt::WindowTitleHint))
        words << QStringLiteral("title");
    if (flags.testFlag(Qt::WindowCloseButtonHint))
        words << QStringLiteral("close");
    if (flags.testFlag(Qt::WindowMinimizeButtonHint))
        words << QStringLiteral("minimise");
    if (flags.testFlag(Qt::WindowMaximizeButtonHint))
        words << QStringLiteral("maximise");
    if (outer->minimumSize() == outer->maximumSize())
        words << QStringLiteral("fixed");
    return words.join(u' ');
}

void expectFrames(const QList<FrameRow>& frames)
{
    for (const auto& [name, frame] : frames) {
        plat::Form* window = plat::loadWindow(name);
        // A window that cannot be loaded adds a failure, and the table goes on with the next row.
        if (!window) {
            ADD_FAILURE() << "cannot load " << name.toStdString();
            continue;
        }
        EXPECT_EQ(frameOf(window), frame) << name.toStdString();
    }
}

} // namespace plat::test
