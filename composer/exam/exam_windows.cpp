/*
 * Registers FrmToetsOntwerp, FrmToetsExemplaren, FrmToetsOverzicht, FrmBeheerToetsProfielen and
 * FrmEditToetsProfiel with the platform window registry, one plat::registerForm call per window
 * type.
 */
#include "composer/exam/exam_windows.h"

#include "composer/exam/frm_beheer_toets_profielen.h"
#include "composer/exam/frm_edit_toets_profiel.h"
#include "composer/exam/frm_toets_exemplaren.h"
#include "composer/exam/frm_toets_ontwerp.h"
#include "composer/exam/frm_toets_overzicht.h"

namespace zv {

void registerExamWindows()
{
    plat::registerForm<FrmToetsOntwerp>();
    plat::registerForm<FrmToetsExemplaren>();
    plat::registerForm<FrmToetsOverzicht>();
    plat::registerForm<FrmBeheerToetsProfielen>();
    plat::registerForm<FrmEditToetsProfiel>();
}

} // namespace zv
