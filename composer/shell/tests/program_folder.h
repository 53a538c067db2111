#pragma once
// The program folder the shell tests start from.
#include <QCoreApplication>
#include <QFile>

namespace zv::test {

// The pictures, the message catalogue and the bank template lie beside the programs (build/bin); the test
// programs run from build/tests. A folder named from outside is kept.
inline void useBuiltProgramFolder()
{
    if (qEnvironmentVariableIsEmpty("ZOLVANO_PROGRAM_DIR"))
        qputenv("ZOLVANO_PROGRAM_DIR", QFile::encodeName(QCoreApplication::applicationDirPath() + "/../bin"));
}

} // namespace zv::test
