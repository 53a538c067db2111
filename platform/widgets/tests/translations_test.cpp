/*
 * Checks that installing the Dutch translations on the running application gives the standard Yes,
 * No and Cancel buttons Dutch texts.
 */
#include "platform/core/translations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>

#include <gtest/gtest.h>

TEST(Translations, StandardButtonsSpeakDutch)
{
    ASSERT_TRUE(plat::installDutchTranslations(*QCoreApplication::instance()));
    QDialogButtonBox box(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
    // The mnemonic marker is removed so the check does not depend on which letter is underlined.
    EXPECT_EQ(box.button(QDialogButtonBox::Yes)->text().remove('&'), "Ja");
    EXPECT_EQ(box.button(QDialogButtonBox::No)->text().remove('&'), "Nee");
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text().remove('&'), "Annuleren");
}
