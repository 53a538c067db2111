#pragma once
// ZV_DBConv's program-wide values, set once at start-up and never changed.
#include <QString>

namespace dbconv {

struct ConverterGlobals {
    QString TargetVersion;  // "2.3": the schema version a converted bank has, shown in the window caption
    QString ConverterTitle; // "ZV Database Update Tool": the title of every message box
    QString SettingsFile;   // ZV's zv.ini, read only for [Data] DB
    QString LineBreak;      // carriage return and line feed
};

ConverterGlobals& globals();

// Sets the values as the program starts (also for tests).
void SetConverterValues();

} // namespace dbconv
