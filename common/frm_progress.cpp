#include "common/frm_progress.h"

#include "common/window_helpers.h"
#include "platform/core/events.h"
#include "platform/widgets/controls.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <cmath>

namespace common {

namespace {

void setBackground(QWidget* box, const QColor& colour)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Window, colour);
    box->setPalette(p);
    box->setAutoFillBackground(true);
}

} // namespace

FrmProgress::FrmProgress() : plat::Form(QString::fromLatin1(Name))
{
    setTopLevelForm(true);
    setCaption(QStringLiteral("Progress"));

    const plat::ControlBuilder ui(this);
    lblMessage = ui.add<QLabel>(QStringLiteral("lblMessage"), {120, 120, 4455, 255}); // an "&" shows as itself

    picProgress = ui.add<QWidget>(QStringLiteral("picProgress"), {120, 480, 4455, 375});
    setBackground(picProgress, Qt::white);

    shpProgress = ui.in(picProgress).add<QWidget>(QStringLiteral("shpProgress"), {0, 0, 0, 375}); // no bar yet
    setBackground(shpProgress, Qt::red);

    lblPercentage = ui.in(picProgress).add<QLabel>(QStringLiteral("lblPercentage"), {1920, 60, 735, 255});
    lblPercentage->setAlignment(Qt::AlignCenter);
    lblPercentage->setAttribute(Qt::WA_TranslucentBackground);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    lblPercentage->setFont(f);
    QPalette p = lblPercentage->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    lblPercentage->setPalette(p);
}

void FrmProgress::onLoad()
{
    // Loading gives the window its place as a top-level window of the program, with a close button only.
    setCloseButtonOnly(this);
    resizeTwips(4740, 990);
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect();
    const QRect own = geometryTwips();
    moveTwips((plat::pixelsToTwips(screen.width()) - own.width()) / 2,
              (plat::pixelsToTwips(screen.height()) - own.height()) / 2);
    m_percentage = 0;
    shpProgress->resize(0, shpProgress->height());
    lblPercentage->setText(QStringLiteral("0 %"));
}

void FrmProgress::SetTitle(const QString& text)
{
    setCaption(text);
}

void FrmProgress::SetMessage(const QString& text)
{
    lblMessage->setText(text);
}

int FrmProgress::percentageOf(double value, std::optional<double> total)
{
    // Without a usable total (none, or 0 or less) the value is the percentage itself: never divide by it.
    double p = (total && *total > 0) ? value * 100.0 / *total : value;
    if (std::isnan(p))
        p = 0;
    p = std::min(100.0, std::max(0.0, p));
    return int(std::floor(p));
}

void FrmProgress::SetProgress(double value, std::optional<double> total)
{
    const int p = percentageOf(value, total);
    if (p != m_percentage) {
        lblPercentage->setText(QString::number(p) + QStringLiteral(" %"));
        shpProgress->resize(qRound(p / 100.0 * picProgress->width()), shpProgress->height());
        m_percentage = p;
    }
    // Handlers of any window may run here, this window's own closing included: touch nothing afterwards.
    plat::pumpEvents();
}

void FrmProgress::Quit()
{
    unload();
}

void FrmProgress::onUnload(bool& /*cancel*/)
{
    // The window goes now; the object itself only once events run again.
    m_busy.reset();
}

QString FrmProgress::messageText() const
{
    return lblMessage->text();
}
QString FrmProgress::percentageText() const
{
    return lblPercentage->text();
}
int FrmProgress::barWidth() const
{
    return shpProgress->width();
}
int FrmProgress::boxWidth() const
{
    return picProgress->width();
}

FrmProgress* progressWindow()
{
    return plat::form<FrmProgress>(QString::fromLatin1(FrmProgress::Name));
}

ProgressRun::ProgressRun(QWidget* owner, const QString& title, const QString& message)
    : m_owner(owner),
      m_hasOwner(owner != nullptr)
{
    if (FrmProgress* w = progressWindow()) {
        w->SetTitle(title);
        w->SetMessage(message);
        w->showAndRaise();
    }
}

ProgressRun::~ProgressRun()
{
    if (plat::IsFormLoaded(QString::fromLatin1(FrmProgress::Name))) {
        if (FrmProgress* w = progressWindow())
            w->Quit();
    }
}

bool ProgressRun::ownerAlive() const
{
    if (!m_hasOwner)
        return true;
    if (!m_owner)
        return false;
    if (auto* f = qobject_cast<plat::Form*>(m_owner.data()))
        return !f->isClosing();
    return true;
}

bool ProgressRun::step(double value, std::optional<double> total)
{
    // Looked up on every step: a progress window the user closed meanwhile is loaded again.
    if (FrmProgress* w = progressWindow())
        w->SetProgress(value, total);
    return ownerAlive();
}

void ProgressRun::setMessage(const QString& message)
{
    if (FrmProgress* w = progressWindow())
        w->SetMessage(message);
}

} // namespace common
