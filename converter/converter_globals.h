#pragma once
// ZV_DBConv's program-wide values, set once at start-up and never changed. Beside them the program runs on the
// suite's program context (common/program_context.h): its settings file is ZV's zv.ini, read only for
// [Data] DB through ReadSetting, and its LineBreak.
#include <QString>

namespace dbconv {

struct ConverterGlobals {
    QString TargetVersion;  // "2.3": the schema version a converted bank has, shown in the window caption
    QString ConverterTitle; // "ZV Database Update Tool": the title of every message box
};

ConverterGlobals& globals();

// Sets the values and the program context as the program starts.
void SetConverterValues();

} // namespace dbconv
