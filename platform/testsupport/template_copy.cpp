#include "platform/testsupport/template_copy.h"

#include "platform/core/files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace plat::test {

QString templateFile(const QString& name)
{
    QString dir = qEnvironmentVariable("ZOLVANO_PROGRAM_DIR");
    if (dir.isEmpty())
        dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
    return QDir::cleanPath(dir + u'/' + name);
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
        for (int n = 1; target.isEmpty() || QFileInfo::exists(target); ++n)
            target = dir.filePath(QStringLiteral("%1-%2.kwb").arg(base).arg(n));
    }
    if (plat::copyReplace(templatePath, target) != 0)
        return QString();
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    return target;
}

} // namespace plat::test
