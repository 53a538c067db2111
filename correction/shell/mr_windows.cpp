/*
 * Registers MR's window classes with the platform's form registry in two separate groups. A
 * program can therefore make the management windows findable by name without the score windows.
 */
#include "correction/shell/mr_windows.h"

#include "common/frm_info.h"
#include "correction/shell/frm_beheer.h"
#include "correction/shell/frm_beheer_scores.h"
#include "correction/shell/frm_beheer_toetsen.h"
#include "correction/shell/frm_bewerk_score.h"
#include "correction/shell/frm_bewerk_toets.h"
#include "correction/shell/frm_importeer_toets.h"
#include "correction/shell/frm_opties.h"

namespace mr {

void registerWindows()
{
    plat::registerForm<common::FrmInfo>();
    plat::registerForm<FrmOpties>();
    plat::registerForm<FrmBeheer>();
    plat::registerForm<FrmBeheerToetsen>();
    plat::registerForm<FrmBewerkToets>();
    plat::registerForm<FrmImporteerToets>();
}

void registerScoreWindows()
{
    plat::registerForm<FrmBeheerScores>();
    plat::registerForm<FrmBewerkScore>();
}

} // namespace mr
