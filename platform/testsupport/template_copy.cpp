/*
 * Locates files in the build's program folder, named by a compile-time macro, and copies a
 * template into a test folder under a name not yet used there.
 */
#include "platform/testsupport/template_copy.h"

#include "platform/core/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace plat::test {

QString builtProgramFolder()
{
    return QDir::cleanPath(QStringLiteral(ZOLVANO_TEST_PROGRAM_DIR));
}

QString templateFile(const QString& name)
{
    return QDir::cleanPath(builtProgramFolder() + u'/' + name);
}

QString freshCopy(const QString& templatePath, const QString& targetFolder, const QString& fileName)
{
    if (!QFileInfo(templatePath).isFile())
        return QString();
    QDir dir(targetFolder);
    if (!dir.mkpath(QStringLiteral(".")))
        return QString();
    QString target;
    if (!fileName.isEmpty() && !dir.exists(fileName)) {
        target = dir.filePath(fileName);
    } else {
        const QString base = QFileInfo(templatePath).completeBaseName();
        // Counts up from 1 until a name is free: for template bank.kwb with bank-1.kwb taken, the
        // copy is bank-2.kwb. completeBaseName drops only the last suffix.
        for (int n = 1; target.isEmpty() || QFileInfo::exists(target); ++n)
            target = dir.filePath(QStringLiteral("%1-%2.kwb").arg(base).arg(n));
    }
    if (plat::copyReplace(templatePath, target) != 0)
        return QString();
    // Owner read-write is set so tests can change the copy whatever the template's own permissions
    // are.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    return target;
}

} // namespace plat::test
