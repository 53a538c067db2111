/*
 * Loads Qt's own Dutch "qtbase" catalogue from Qt's translations folder and installs it, so Qt's
 * standard buttons and dialogs show Dutch text.
 */
#include "platform/core/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace plat {

bool installDutchTranslations(QCoreApplication& app)
{
    // The application is the translator's parent, so an installed translator lives as long as the
    // application.
    auto* translator = new QTranslator(&app);
    const QLocale dutch(QLocale::Dutch, QLocale::Netherlands);
    if (!translator->load(dutch, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // On a failed load the translator is deleted at once, so nothing stays behind in the
        // application.
        delete translator;
        return false;
    }
    return app.installTranslator(translator);
}

} // namespace plat
