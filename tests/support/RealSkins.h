#pragma once

#include <QString>

namespace testsupport {

// The folder of real skins as their authors ship them: the environment
// variable TAVRELLE_REAL_SKINS, else "shared/skins" beside the source tree or
// one level higher; empty when none exists (the tests then skip).
QString RealSkinsFolder();

// A file or folder inside it, e.g. "msf/reVistaRemixed/skin.msf".
QString RealSkin(const QString &relative);

} // namespace testsupport

// Skips the running test, with a message, when the real skins are absent.
#define SKIP_WITHOUT_REAL_SKINS()                                                                  \
    if (testsupport::RealSkinsFolder().isEmpty())                                                  \
    GTEST_SKIP() << "the real skins (../shared/skins) are not there"
