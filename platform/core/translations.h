#pragma once
// The suite speaks Dutch: Qt's own texts (standard buttons "Ja"/"Nee"/"Annuleren", the file dialog) too.
class QCoreApplication;

namespace plat {

// Loads Qt's Dutch translations into the application. Returns false when they are not installed;
// the program then runs with Qt's English texts for its standard buttons and dialogs.
bool installDutchTranslations(QCoreApplication& app);

} // namespace plat
