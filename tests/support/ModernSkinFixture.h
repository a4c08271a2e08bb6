#pragma once

#include "contactlist/ModernSkinManager.h"
#include "contactlist/Parametrs.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace testsupport {

// A headless contact-list skin manager on private temporary folders, with the
// margins the editor sets at start-up (left 5, top 20, right 5, bottom 5).
class ModernSkinFixture
{
public:
    ModernSkinFixture();
    ~ModernSkinFixture();

    TModernSkinManager &Manager() { return *m_manager; }
    // A new manager on the same folders (the old one is destroyed first).
    TModernSkinManager &NewManager();

    // A path under the temporary folder.
    QString Path(const QString &relative) const;
    QString WorkDir() const { return Path(QStringLiteral("Work/")); }
    QString WorkRoot() const { return Path(QStringLiteral("WorkRoot/")); }

private:
    QTemporaryDir m_temp;
    std::unique_ptr<TModernSkinManager> m_manager;
};

// A small opaque PNG picture written into a folder (created when missing).
void WriteImage(const QString &folder, const QString &name, int width = 8, int height = 8);

// Writes lines in Windows-1251 with CR LF ends, as skin files are.
void WriteSkinFile(const QString &fileName, const QStringList &lines);
// Reads a skin file back as lines (split at CR LF; the empty text after the
// last CR LF is dropped).
QStringList ReadSkinFile(const QString &fileName);
QByteArray ReadBytes(const QString &fileName);

TParametrs ImageState(const QString &file,
                      const QString &method = QStringLiteral("StretchBoth"),
                      int alpha = 255);
TParametrs SolidState(int red, int green, int blue, int alpha = 255);

} // namespace testsupport
