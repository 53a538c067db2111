/*
 * Helpers shared by the exam forms: chaining widgets in Tab order, closing a form only once a
 * close was asked, refusing a design change when the test's versions cannot be counted or any
 * exist, and a print mode kept per session and reset to 0 at the session reset stage.
 */
#include "composer/exam/exam_forms.h"

#include "common/messages.h"
#include "common/program_context.h"
#include "composer/exam/html.h"
#include "composer/store/exam_store.h"
#include "platform/core/program_state.h"
#include "platform/widgets/dialogs.h"

namespace zv {

namespace {

qint16 lastPrintMode = 0;

// A new run has not printed yet.
const plat::StateReset resetPrintMode(plat::ResetStage::Session, [] { lastPrintMode = 0; });

} // namespace

void setTabChain(std::initializer_list<QWidget*> widgets)
{
    QWidget* previous = nullptr;
    for (QWidget* w : widgets) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

bool DeferredClose::closeIfAsked(plat::Form* form)
{
    if (!m_asked)
        return false;
    // The flag is cleared before unloading, so a later call returns false even if this unload
    // refuses.
    m_asked = false;
    return form->unload();
}

bool mayChangeDesign(qint32 testID, const QString& failure)
{
    int error = 0;
    const int versions = CountTestVersions(testID, &error);
    if (error) {
        common::reportFailure(failure, error);
        return false;
    }
    if (versions > 0) {
        plat::dialogs().message(QStringLiteral("Van dit toetsontwerp zijn al versies gemaakt; het kan niet meer "
                                               "worden gewijzigd."),
                                common::program().ProgramName, plat::Buttons::Ok, plat::Icon::Information);
        return false;
    }
    return true;
}

qint16& LastPrintMode()
{
    // Returned by reference, so callers set the mode as well as read it.
    return lastPrintMode;
}

} // namespace zv
