#pragma once
// The progress window: a separate top-level window, centred on the screen and not modal, that shows a title,
// a message line and a percentage bar while a long loop runs, and lets pending events run on every step.
//
// Users call, in this order: SetTitle, SetMessage, show it (plat::showWindow("frmProgress")), SetProgress on
// every step, Quit. Each call goes through the window registry (progressWindow()), so a window the user closed
// meanwhile is simply loaded again. ProgressRun bundles this for the owner of a long loop.
//
// While the window is loaded a long loop runs, whoever drives it: the program counts as busy (plat::isBusy()) from
// its load until it is unloaded, so the commands that would pull the database from under the loop refuse.
#include "platform/core/events.h"
#include "platform/widgets/windows.h"

#include <QPointer>

#include <optional>

class QLabel;

namespace common {

class FrmProgress : public plat::Form {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmProgress";
    FrmProgress();

    void SetTitle(const QString& text);
    void SetMessage(const QString& text);
    // value x 100 / total percent (value itself as the percentage without a total, or with a total of 0 or
    // less), held within 0..100 and cut to whole percents; the label and bar change only when the whole
    // percentage does. Always lets pending events run before it returns.
    void SetProgress(double value, std::optional<double> total = std::nullopt);
    // Closes (unloads) the window; its next use loads it afresh.
    void Quit();

    // Read by tests.
    QString messageText() const;
    QString percentageText() const;
    int barWidth() const; // pixels
    int boxWidth() const; // pixels, the width of the bar's box
    double shownPercentage() const { return m_percentage; }

    // The whole percentage SetProgress shows for these arguments.
    static int percentageOf(double value, std::optional<double> total);

protected:
    void onLoad() override;
    void onUnload(bool& cancel) override;

private:
    std::optional<plat::BusyScope> m_busy{std::in_place};
    QLabel* lblMessage;
    QWidget* picProgress;
    QWidget* shpProgress;
    QLabel* lblPercentage;
    double m_percentage = 0;
};

// The loaded progress window (loaded when it is not).
FrmProgress* progressWindow();

// For the owner of a long loop: shows the progress window with its title and message, and on every step
// reports whether the owner window is still there. The loop stops as soon as step() returns false, since events
// run inside each step and the user may have closed the owner meanwhile. The program counts as busy while the
// run lives (plat::isBusy()), so the commands that would pull the database from under the loop refuse. The
// progress window is closed when the run ends.
//
//   ProgressRun run(this, caption(), tr("Zoeken..."));
//   for (int i = 0; i < n; ++i) {
//       ... work ...
//       if (!run.step(i + 1, n)) return;      // `this` is gone or closing: touch nothing of it
//   }
class ProgressRun {
public:
    ProgressRun(QWidget* owner, const QString& title, const QString& message);
    ~ProgressRun();
    ProgressRun(const ProgressRun&) = delete;
    ProgressRun& operator=(const ProgressRun&) = delete;

    // SetProgress on the progress window; false when the owner has been closed meanwhile.
    bool step(double value, std::optional<double> total = std::nullopt);
    // True while the owner window exists and is not on its way out; always true for a run made without an
    // owner window (nullptr), which has nothing to watch.
    bool ownerAlive() const;
    void setMessage(const QString& message);

private:
    plat::BusyScope m_busy;
    QPointer<QWidget> m_owner;
    bool m_hasOwner = false;
};

} // namespace common
