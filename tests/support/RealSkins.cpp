/*
 * Finds the folder of real skins for the tests that need them, trying the environment variable
 * first and then two places relative to the source tree.
 */
#include "RealSkins.h"

#include <QDir>
#include <QFileInfo>

namespace testsupport {

QString RealSkinsFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("TAVRELLE_REAL_SKINS");
    const QStringList candidates { fromEnvironment,
                                   QStringLiteral(TAVRELLE_SOURCE_DIR "/../shared/skins"),
                                   QStringLiteral(TAVRELLE_SOURCE_DIR "/../../shared/skins") };
    // The first non-empty candidate that has an msf subfolder wins; an unset variable gives an
    // empty candidate, which is passed over.
    for (const QString &candidate : candidates)
        if (!candidate.isEmpty() && QFileInfo(candidate + QStringLiteral("/msf")).isDir())
            return QDir::cleanPath(candidate) + u'/';
    return QString();
}

// With no folder found, this returns the relative path unchanged, so callers check the folder
// first.
QString RealSkin(const QString &relative)
{
    return RealSkinsFolder() + relative;
}

} // namespace testsupport
